/*
 * Looks up the GL entry points by name in the current context and keeps one table of them for the
 * whole program. load() fills the object it is called on, required functions first and extension
 * functions after, then copies it into the shared table that gl() hands out.
 */
#include "Engine/Render/GLFunctions.h"

#include "Engine/Base/Log.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {

GLFunctions& loadedFunctions() {
    static GLFunctions functions;
    return functions;
}

} // namespace

bool GLFunctions::load() {
#define ENGINE_GL_LOAD(type, name)                                                                           \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                        \
    if (!name) {                                                                                             \
        log("GLES2Renderer: the GL entry point gl%s is missing", #name);                                     \
        return false;                                                                                        \
    }
    // GetString, GetIntegerv and GetError, called below, are themselves entries of this list, so
    // the list has to be loaded first.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    const char* extensions = reinterpret_cast<const char*>(GetString(GL_EXTENSIONS));
    if (extensions && std::strstr(extensions, "GL_EXT_clip_control")) {
        ClipControl = reinterpret_cast<decltype(ClipControl)>(SDL_GL_GetProcAddress("glClipControlEXT"));
    }
    const GLenum programBinaryFormatCount = 0x87FE; // GL_NUM_PROGRAM_BINARY_FORMATS_OES
    GLint binaryFormats = 0;
    if (extensions && std::strstr(extensions, "GL_OES_get_program_binary")) {
        GetIntegerv(programBinaryFormatCount, &binaryFormats);
        // Drops an error the query may have raised, so that a later error check does not take it
        // for its own.
        GetError();
    }
    if (binaryFormats > 0) {
        GetProgramBinary =
            reinterpret_cast<decltype(GetProgramBinary)>(SDL_GL_GetProcAddress("glGetProgramBinaryOES"));
        ProgramBinary =
            reinterpret_cast<decltype(ProgramBinary)>(SDL_GL_GetProcAddress("glProgramBinaryOES"));
        if (!GetProgramBinary || !ProgramBinary) {
            GetProgramBinary = nullptr;
            ProgramBinary = nullptr;
        }
    }
    // Reached only when every required function was found, so a failed load leaves the table
    // behind gl() as it was.
    loadedFunctions() = *this;
    return true;
}

const GLFunctions& gl() {
    return loadedFunctions();
}

} // namespace engine
