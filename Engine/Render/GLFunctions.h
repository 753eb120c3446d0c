/*
 * Turns one macro list of GL functions into a struct of function pointers and into the code that
 * fills it, so declaration and loading cannot drift apart. With a context current, load() is
 * called on a GLFunctions object; on success it copies itself into a single shared table, and GL
 * calls then go through the reference gl() returns. Before the first successful load the pointers
 * in that table are null and must not be called. Unless the macro was set earlier, prototypes are
 * switched off ahead of gl2.h, which leaves its types and constants but no functions to link
 * against.
 */
#pragma once

// The GLES2 entry points, loaded at run time through SDL_GL_GetProcAddress once a context is current.
// Only the engine's renderer code includes this header; nothing above the engine touches GL.

#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES2/gl2.h>

namespace engine {

// The functions the renderer cannot run without, as pairs of pointer type and name. X is applied
// to each pair, once to declare a member and once to load it: X(PFNGLVIEWPORTPROC, Viewport)
// becomes a member Viewport and a lookup of "glViewport". The name must therefore be the GL name
// without its gl prefix, and a name entered twice does not compile. The order here is the order of
// loading, which decides which missing function gets logged. An optional function does not belong
// here, since one failed lookup makes load() return false; it needs a member of its own in the
// struct.
#define ENGINE_GL_FUNCTIONS(X)                                                                               \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                             \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                           \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                     \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                               \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                                                                     \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                                                   \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                               \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                           \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                       \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLFINISHPROC, Finish)                                                                               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                             \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                             \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                           \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                     \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                     \
    X(PFNGLSCISSORPROC, Scissor)                                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                                                     \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                                                     \
    X(PFNGLSTENCILOPPROC, StencilOp)                                                                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                         \
    X(PFNGLUNIFORM1FVPROC, Uniform1fv)                                                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv)                                                                       \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv)                                                                       \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                       \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLVIEWPORTPROC, Viewport)

// A plain table of pointers that owns nothing, so copying it is enough to install it. Members drop
// the gl prefix, so a call reads gl().BindTexture(...). On a fresh object a load that fails leaves
// the entries after the missing one null, and such an object should not be called through; the
// shared table never receives it. The members declared by the list can be called without a test
// once load() has succeeded, while the extension members need a null check before each use.
struct GLFunctions {
// The semicolon is part of the macro because the list puts no separator between its entries. The
// null default lets an unloaded entry be told from a loaded one. The macro is undefined right
// after its use, which keeps this helper out of the files that include the header.
#define ENGINE_GL_DECLARE(type, name) type name = nullptr;
    // Expands to one member for each entry, beginning with PFNGLACTIVETEXTUREPROC ActiveTexture =
    // nullptr; and ending with Viewport. A function added to the list appears here and in load()
    // without a change to either.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

    // GL_EXT_clip_control's, null where the context lacks it.
    void(GL_APIENTRY* ClipControl)(GLenum origin, GLenum depth) = nullptr;
    // GL_OES_get_program_binary's, null where the context lacks it or offers no binary format.
    void(GL_APIENTRY* GetProgramBinary)(GLuint program, GLsizei bufferSize, GLsizei* length, GLenum* format,
                                        void* binary) = nullptr;
    // Usable only together with GetProgramBinary: when either lookup fails, load() sets both back
    // to null, so a test of one pointer answers for the two. Neither is looked up unless the
    // context reports at least one binary format.
    void(GL_APIENTRY* ProgramBinary)(GLuint program, GLenum format, const void* binary,
                                     GLint length) = nullptr;

    // Loads every entry point from the current context; false (with a log line naming the first missing
    // one) when any is absent.
    bool load();
};

// The entry points of the context the GLES2 renderer runs on; valid only while it is installed.
const GLFunctions& gl();

} // namespace engine
