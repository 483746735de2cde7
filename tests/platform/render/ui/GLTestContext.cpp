/*
 * Sets up an offscreen OpenGL target for drawing tests, clears it, reads it back and saves it as
 * PNG. The constructor goes from video subsystem to window to context to framebuffer, stopping
 * with a message at the first step that fails. Clear and Read issue GL calls directly, so they
 * need a successful construction first. Images returned by Read hold the top row first, and
 * PixelAt and WritePng rely on that layout.
 */
#include "GLTestContext.h"

#include <algorithm>
#include <cstdio>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <png.h>

#include "support/SoftwareGL.h"
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PR_LSAN_OFF() __lsan_disable()
#define PR_LSAN_ON() __lsan_enable()
#else
#define PR_LSAN_OFF() ((void)0)
#define PR_LSAN_ON() ((void)0)
#endif

GLTestContext::GLTestContext(int width, int height) : w(width), h(height)
{
    // A plain return from this constructor still yields a complete object, so its destructor runs
    // and turns leak checking back on even after a failed setup.
    PR_LSAN_OFF();
    UseSingleThreadedSoftwareGL();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("no video: ") + SDL_GetError();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* win = SDL_CreateWindow("ui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!win)
    {
        error = std::string("no window: ") + SDL_GetError();
        return;
    }
    // Stored before the context is attempted, so the destructor can destroy the window if a later
    // step fails.
    window = win;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx)
    {
        error = std::string("no GL 3.3 core context: ") + SDL_GetError();
        return;
    }
    context = ctx;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        error = "offscreen framebuffer incomplete";
        return;
    }
    glViewport(0, 0, width, height);
    // Reached only when each step above succeeded; the early returns leave it false and put the
    // reason in error.
    ready = true;
}

GLTestContext::~GLTestContext()
{
    // The GL names are deleted while their context still exists, and the context goes before its
    // window. A half-built object skips whatever it never created.
    if (context)
    {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteTextures(1, &colour);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    }
    if (window) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    // The video subsystem stays up for the rest of the process: shutting it
    // down unloads the GL driver while its worker threads live on, and the
    // leak checker's thread walk at exit then crashes.
    PR_LSAN_ON();
}

void GLTestContext::Clear(glm::vec4 c)
{
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> GLTestContext::Read()
{
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Rows are packed without padding, which matches the w * 4 byte stride used for the flip
    // below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    size_t row = static_cast<size_t>(w) * 4;
    // OpenGL returns the bottom row first, so row y of the result comes from row h - 1 - y. With h
    // = 3, output row 0 is read row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(h - 1 - y) * row, row, out.data() + static_cast<size_t>(y) * row);
    return out;
}

glm::ivec4 GLTestContext::PixelAt(const std::vector<uint8_t>& image, int x, int y) const
{
    // Turns the upward y back into a top-first row. In a 4 by 3 image, (1, 0) is row 2, column 1,
    // so the index is (2 * 4 + 1) * 4 = 36. Coordinates must lie inside the image, as no bounds
    // are checked.
    size_t i = (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}

bool GLTestContext::WritePng(const std::vector<uint8_t>& image, const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in a later png call also
    // lands in this branch and releases both the structs and the file. The order of the tests
    // matters: setjmp needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(image.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}
