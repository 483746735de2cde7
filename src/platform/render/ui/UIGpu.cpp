/*
 * Keeps the GL objects behind the UI: a program, a vertex buffer and two atlas textures, and turns
 * a finished draw list into one draw call. Init builds everything except the storage of the glyph
 * texture, which Draw fills when the font's revision differs from the last one uploaded. The
 * sprite atlas is uploaded once, on texture unit 0, while glyphs use unit 1. Each vertex says
 * which of the two it samples, so sprites and text can mix in one list without a texture switch.
 * Draw borrows the GL state of whoever rendered before it and hands most of it back.
 */
#include "platform/render/ui/UIGpu.h"

#include <cstddef>
#include <vector>

#include <SDL2/SDL_video.h>

#include "platform/render/GLProgram.h"
#include "platform/render/ui/FontAtlas.h"
#include "platform/render/ui/SpriteLibrary.h"
#include "platform/render/ui/UIDrawList.h"

namespace
{
// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. Y needs
// no flip because UI positions already grow upwards.
const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTexture;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out float vTexture;
void main()
{
    vUV = aUV;
    vColor = aColor;
    vTexture = aTexture;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The tint is premultiplied here, so (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5). A glyph texel
// is a single coverage value that scales all four channels; a sprite texel is multiplied in as it
// is, so it has to be premultiplied already to suit the blend function.
const char* fragmentSource = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in float vTexture;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main()
{
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vTexture > 0.5)
        fragColor = tint * texture(uGlyphs, vUV).r;
    else
        fragColor = tint * texture(uSprites, vUV);
}
)";

}

UIGpu::~UIGpu()
{
    // Without a current context the GL objects went with it.
    if (SDL_GL_GetCurrentContext())
        Release();
    else
        shader.Forget();
}

void UIGpu::Release()
{
    shader.Release();
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (spriteTexture) glDeleteTextures(1, &spriteTexture);
    if (glyphTexture) glDeleteTextures(1, &glyphTexture);
    // Zeroed names make a repeated call skip these deletes, which matters because the destructor
    // comes through here again after an explicit release.
    vao = vbo = spriteTexture = glyphTexture = 0;
}

bool UIGpu::Init(const SpriteLibrary& sprites, std::string& error)
{
    // An existing program means the work is done, so a second call changes nothing and ignores its
    // `sprites`.
    if (shader.id()) return true;
    if (!shader.Build(vertexSource, fragmentSource, error))
    {
        error = "UI shader: " + error;
        return false;
    }
    const GLuint program = shader.id();
    screenLocation = glGetUniformLocation(program, "uScreen");
    // glUniform1i writes to the program in use, so this comes before the sampler setup. The unit
    // numbers stay stored in the program and Draw need not set them again.
    shader.Use();
    glUniform1i(glGetUniformLocation(program, "uSprites"), 0);
    glUniform1i(glGetUniformLocation(program, "uGlyphs"), 1);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // Each glVertexAttribPointer call below records the buffer bound at that moment in the vertex
    // array, so both must be bound first. The pointer arguments are byte offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, texture)));
    glBindVertexArray(0);

    // Rows are passed tightly packed; the default alignment of 4 would expect padding after rows
    // whose byte length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &spriteTexture);
    glBindTexture(GL_TEXTURE_2D, spriteTexture);
    // GL places the first row passed at v = 0, which gives the atlas its downward-growing v.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteLibrary::atlasSize, SpriteLibrary::atlasSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprites.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Sampling stops at level 3, where a texel covers 8 x 8 atlas pixels; smaller levels would
    // blend neighbouring sprites into each other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &glyphTexture);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    // This texture has no mipmaps, and the default minifying filter needs them: without this line
    // it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        error = "UI textures could not be made";
        // The program already exists here, so without this release the next Init would return true
        // at its first check.
        Release();
        return false;
    }
    return true;
}

int UIGpu::Draw(const UIDrawList& list, const FontAtlas& font, int width, int height)
{
    // Leaves before any GL call, so an empty list or a minimised view costs nothing and a pending
    // glyph upload waits for the next real draw.
    if (!shader.id() || list.Empty() || width <= 0 || height <= 0) return 0;

    // Texture bindings of the two units used here, given back afterwards.
    GLint activeUnit = GL_TEXTURE0, bound0 = 0, bound1 = 0;
    // The active unit is read first because the binding queries below report on the active unit
    // and have to switch it.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound0);
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound1);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    if (font.revision() != glyphRevision)
    {
        // Replaces the whole atlas, one byte per texel, while unit 1 is active, so the texture is
        // already bound where the shader looks for glyphs.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::atlasSize, FontAtlas::atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     font.pixels().data());
        glyphRevision = font.revision();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture);

    GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    GLboolean cull = glIsEnabled(GL_CULL_FACE);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean blend = glIsEnabled(GL_BLEND);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    // The UI is flat and painted in list order: a depth test could hide it behind the scene,
    // culling could drop triangles by their winding, and a leftover scissor box could crop it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Source colour is added as it stands, since it already carries its alpha: white at alpha 0.5
    // over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);

    shader.Use();
    glUniform2f(screenLocation, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    size_t bytes = list.vertices().size() * sizeof(UIVertex);
    // Growing by half again spares a reallocation for each slightly longer list: 4000 bytes
    // reserve 6000, and later lists up to that size only overwrite the contents.
    if (bytes > vboCapacity)
    {
        vboCapacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices().data());
    // No index buffer is used: every three vertices form a triangle, and later ones cover earlier
    // ones.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.vertices().size()));
    glBindVertexArray(0);

    glUseProgram(0);
    // Both units get their textures back before the caller's active unit is selected again, as
    // binding acts on the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound1));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound0));
    glActiveTexture(static_cast<GLenum>(activeUnit));
    glDepthMask(depthMask);
    // Only what was on needs switching back, because these three were disabled above; blending was
    // enabled, so it is the reverse.
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    if (!blend) glDisable(GL_BLEND);
    return 1;
}
