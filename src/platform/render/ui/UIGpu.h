#pragma once
#include "platform/render/GLProgram.h"
#include <cstdint>
#include <string>

#include <epoxy/gl.h>

class UIDrawList;
class FontAtlas;
class SpriteLibrary;

/// The OpenGL 3.3 core side of UI drawing: one program, one vertex buffer and
/// the two atlas textures. A draw list goes out in a single draw call with
/// premultiplied-alpha blending. Needs a current context for every call.
class UIGpu
{
public:
    UIGpu() = default;
    ~UIGpu();
    UIGpu(const UIGpu&) = delete;
    UIGpu& operator=(const UIGpu&) = delete;

    /// Compiles the program and makes the buffers and the sprite texture.
    /// False with `error` set on failure.
    bool Init(const SpriteLibrary& sprites, std::string& error);
    /// True once Init has succeeded (and Release has not been called).
    bool isReady() const { return shader.id() != 0; }

    /// Draws the list over the current framebuffer of `width` x `height`
    /// pixels, uploading the glyph atlas first when it changed. Leaves depth
    /// test and mask, culling, scissor, blending and the texture bindings of
    /// units 0 and 1 as it found them (the blend function, program and
    /// vertex array are not kept). Returns the draw calls made (0 or 1).
    int Draw(const UIDrawList& list, const FontAtlas& font, int width, int height);
    /// Deletes the GL objects (call while the context is still current; the
    /// destructor does it only when some context is current).
    void Release();

private:

    GLProgram shader;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint spriteTexture = 0;
    GLuint glyphTexture = 0;
    GLint screenLocation = -1;
    size_t vboCapacity = 0;
    uint64_t glyphRevision = ~uint64_t{0};
};
