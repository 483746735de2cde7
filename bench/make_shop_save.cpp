// Writes a benchmark save: make_shop_save DIR fresh|stress|showcase|PRODUCTS
#include <cstdio>
#include <string>

#include "platform/log/Log.h"
#include "support/ShopSaves.h"

// Passes the folder and the kind to ShopSaves::Make and turns the outcome into an exit code: 2 for
// a wrong argument count, 1 for a negative result, otherwise 0.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: make_shop_save DIR fresh|stress|showcase|PRODUCTS\n");
        return 2;
    }
    Log::SetConsole(false);
    std::string error;
    int products = ShopSaves::Make(argv[1], argv[2], error);
    if (products < 0)
    {
        std::fprintf(stderr, "make_shop_save: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %s shop, %d shelved products\n", argv[1], argv[2], products);
    return 0;
}
