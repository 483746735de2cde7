/*
 * Maps device finger ids to the lowest free number from 1, held from Begin until End.
 */
#include "platform/input/FingerNumbers.h"

int FingerNumbers::Begin(int64_t deviceFinger)
{
    if (int n = Find(deviceFinger)) return n;
    int n = 1;
    // The map is ordered by device id, not number, so each clash restarts the scan: with 3 and 1
    // taken, n goes from 1 to 2 and stays.
    for (bool taken = true; taken; )
    {
        taken = false;
        for (auto& [finger, number] : numbers)
            if (number == n)
            {
                taken = true;
                ++n;
                break;
            }
    }
    numbers[deviceFinger] = n;
    return n;
}

int FingerNumbers::Find(int64_t deviceFinger) const
{
    auto it = numbers.find(deviceFinger);
    return it == numbers.end() ? 0 : it->second;
}

int FingerNumbers::End(int64_t deviceFinger)
{
    int n = Find(deviceFinger);
    numbers.erase(deviceFinger);
    return n;
}
