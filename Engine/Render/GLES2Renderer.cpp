#include "Engine/Render/GLES2Renderer.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/GLFunctions.h"
#include "Engine/Render/ShaderProgram.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace engine {

namespace {

struct UploadFormat {
    GLenum format = 0;
    GLenum type = 0;
};

UploadFormat uploadFormatOf(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8888:
        return {GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::RGB888:
        return {GL_RGB, GL_UNSIGNED_BYTE};
    case PixelFormat::RGB565:
        return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case PixelFormat::A8:
        return {GL_ALPHA, GL_UNSIGNED_BYTE};
    case PixelFormat::I8:
        return {GL_LUMINANCE, GL_UNSIGNED_BYTE};
    case PixelFormat::AI88:
        return {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
    case PixelFormat::RGBA4444:
        return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case PixelFormat::RGB5A1:
        return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    default:
        return {};
    }
}

GLenum stencilFunctionOf(StencilFunction function) {
    switch (function) {
    case StencilFunction::NEVER:
        return GL_NEVER;
    case StencilFunction::LESS:
        return GL_LESS;
    case StencilFunction::LEQUAL:
        return GL_LEQUAL;
    case StencilFunction::GREATER:
        return GL_GREATER;
    case StencilFunction::GEQUAL:
        return GL_GEQUAL;
    case StencilFunction::EQUAL:
        return GL_EQUAL;
    case StencilFunction::NOTEQUAL:
        return GL_NOTEQUAL;
    case StencilFunction::ALWAYS:
        return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum stencilOperationOf(StencilOperation operation) {
    switch (operation) {
    case StencilOperation::KEEP:
        return GL_KEEP;
    case StencilOperation::ZERO:
        return GL_ZERO;
    case StencilOperation::REPLACE:
        return GL_REPLACE;
    case StencilOperation::INCR:
        return GL_INCR;
    case StencilOperation::DECR:
        return GL_DECR;
    case StencilOperation::INVERT:
        return GL_INVERT;
    }
    return GL_KEEP;
}

// The textured standard programs: plain, A8 textures (white with the texel's alpha), and each of them with
// the alpha threshold of stencil drawing. Four small programs instead of one with switches in uniforms: a
// software rasteriser then runs no per-pixel test that the draw does not need.
const char* const TEXTURED_FRAGMENT_BODY = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
#ifdef ALPHA_TEST
uniform float u_alphaThreshold;
#endif
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
#ifdef ALPHA_ONLY
    texel = vec4(texel.a);
#endif
#ifdef ALPHA_TEST
    if (texel.a <= u_alphaThreshold) {
        discard;
    }
#endif
    gl_FragColor = texel * v_color;
}
)";

std::string texturedFragment(bool alphaOnly, bool alphaTest) {
    std::string source = "#version 100\n";
    if (alphaOnly) {
        source += "#define ALPHA_ONLY\n";
    }
    if (alphaTest) {
        source += "#define ALPHA_TEST\n";
    }
    return source + TEXTURED_FRAGMENT_BODY;
}

constexpr int ALPHA_ONLY_VARIANT = 1;
constexpr int ALPHA_TEST_VARIANT = 2;

void orthographic(float width, float height, float* matrix) {
    std::memset(matrix, 0, sizeof(float) * 16);
    matrix[0] = 2.0f / width;
    matrix[5] = 2.0f / height;
    matrix[10] = -1.0f / 1024.0f;
    matrix[12] = -1.0f;
    matrix[13] = -1.0f;
    matrix[15] = 1.0f;
}

} // namespace

GLES2Renderer::GLES2Renderer() {
    orthographic(1.0f, 1.0f, _projection);
}

GLES2Renderer::~GLES2Renderer() {
    if (_ready) {
        // The context is still current when the renderer is replaced; its objects go with it.
        gl().DeleteBuffers(1, &_vertexBuffer);
    }
    for (ShaderProgram*& program : _texturedPrograms) {
        releaseAndClear(program);
    }
    releaseAndClear(_solidProgram);
}

bool GLES2Renderer::initialize() {
    GLFunctions functions;
    if (!functions.load()) {
        return false;
    }
    const char* version = reinterpret_cast<const char*>(gl().GetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(gl().GetString(GL_EXTENSIONS));
    if (!version) {
        log("GLES2Renderer: no context is current");
        return false;
    }
    _packedDepthStencil = (extensions && std::strstr(extensions, "GL_OES_packed_depth_stencil")) ||
                          std::strstr(version, "OpenGL ES 3") != nullptr;

    for (int variant = 0; variant < TEXTURED_VARIANTS; ++variant) {
        auto* program = new ShaderProgram();
        const std::string fragment =
            texturedFragment((variant & ALPHA_ONLY_VARIANT) != 0, (variant & ALPHA_TEST_VARIANT) != 0);
        program->initWithByteArrays(ShaderProgram::POSITION_TEXTURE_COLOR_VERT, fragment.c_str());
        if (variant & ALPHA_TEST_VARIANT) {
            _alphaThresholdLocations[variant] = program->getUniformLocation("u_alphaThreshold");
            program->setUniformLocationWith1f(_alphaThresholdLocations[variant], -1.0f);
        }
        _texturedPrograms[variant] = program;
    }
    _solidProgram = new ShaderProgram();
    _solidProgram->initWithByteArrays(ShaderProgram::POSITION_TEXTURE_COLOR_VERT,
                                      ShaderProgram::POSITION_COLOR_FRAG);
    // The plain textured and the solid programs draw nearly everything; the others compile when needed.
    if (!_texturedPrograms[0]->use(_projection, getContextGeneration()) ||
        !_solidProgram->use(_projection, getContextGeneration())) {
        return false;
    }
    gl().GenBuffers(1, &_vertexBuffer);
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl().Disable(GL_DEPTH_TEST);
    gl().Disable(GL_CULL_FACE);
    gl().Disable(GL_BLEND);
    _blendEnabled = false;
    _ready = true;
    return true;
}

unsigned GLES2Renderer::doCreateTexture(PixelFormat format, int width, int height, const void* pixels,
                                        bool linearFilter) {
    UploadFormat upload = uploadFormatOf(format);
    if (upload.format == 0) {
        return 0;
    }
    GLuint name = 0;
    gl().GenTextures(1, &name);
    gl().BindTexture(GL_TEXTURE_2D, name);
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), width, height, 0, upload.format,
                    upload.type, pixels);
    GLenum error = gl().GetError();
    gl().BindTexture(GL_TEXTURE_2D, 0);
    if (error != GL_NO_ERROR) {
        log("GLES2Renderer: texture upload of %d x %d failed (GL error 0x%x)", width, height, error);
        gl().DeleteTextures(1, &name);
        return 0;
    }
    return name;
}

bool GLES2Renderer::doUpdateTexture(unsigned name, PixelFormat format, int width, int height,
                                    const void* pixels) {
    UploadFormat upload = uploadFormatOf(format);
    if (upload.format == 0) {
        return false;
    }
    gl().BindTexture(GL_TEXTURE_2D, name);
    gl().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), width, height, 0, upload.format,
                    upload.type, pixels);
    GLenum error = gl().GetError();
    gl().BindTexture(GL_TEXTURE_2D, 0);
    return error == GL_NO_ERROR;
}

void GLES2Renderer::doSetTextureFilter(unsigned name, bool linearFilter) {
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    gl().BindTexture(GL_TEXTURE_2D, name);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl().BindTexture(GL_TEXTURE_2D, 0);
}

void GLES2Renderer::doDeleteTexture(unsigned name) {
    GLuint glName = name;
    gl().DeleteTextures(1, &glName);
}

bool GLES2Renderer::doCreateFramebuffer(unsigned textureName, int width, int height, unsigned& framebuffer,
                                        unsigned& depthStencilBuffer) {
    GLuint fbo = 0;
    GLuint buffer = 0;
    gl().GenFramebuffers(1, &fbo);
    gl().BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName, 0);
    gl().GenRenderbuffers(1, &buffer);
    gl().BindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (_packedDepthStencil) {
        const GLenum depth24Stencil8 = 0x88F0;
        gl().RenderbufferStorage(GL_RENDERBUFFER, depth24Stencil8, width, height);
        gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer);
        gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
    } else {
        gl().RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
    }
    GLenum status = gl().CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl().BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl().BindFramebuffer(GL_FRAMEBUFFER, getCurrentTarget().framebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GLES2Renderer: framebuffer of %d x %d incomplete (status 0x%x)", width, height, status);
        gl().DeleteRenderbuffers(1, &buffer);
        gl().DeleteFramebuffers(1, &fbo);
        return false;
    }
    framebuffer = fbo;
    depthStencilBuffer = buffer;
    return true;
}

void GLES2Renderer::doDeleteFramebuffer(unsigned framebuffer, unsigned depthStencilBuffer) {
    GLuint fbo = framebuffer;
    GLuint buffer = depthStencilBuffer;
    if (buffer != 0) {
        gl().DeleteRenderbuffers(1, &buffer);
    }
    if (fbo != 0) {
        gl().DeleteFramebuffers(1, &fbo);
    }
}

void GLES2Renderer::doBindTarget(const RenderTarget& target) {
    gl().BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl().Viewport(static_cast<GLint>(target.viewport.origin.x), static_cast<GLint>(target.viewport.origin.y),
                  static_cast<GLsizei>(target.viewport.size.width),
                  static_cast<GLsizei>(target.viewport.size.height));
    float width = target.sizeInPoints.width > 0 ? target.sizeInPoints.width : 1.0f;
    float height = target.sizeInPoints.height > 0 ? target.sizeInPoints.height : 1.0f;
    orthographic(width, height, _projection);
}

void GLES2Renderer::doClear(unsigned clearFlags, const Color4F& color, float depth, int stencil) {
    GLbitfield bits = 0;
    if (clearFlags & CLEAR_COLOR) {
        gl().ClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & CLEAR_DEPTH) {
        gl().ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & CLEAR_STENCIL) {
        gl().ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits != 0) {
        gl().Clear(bits);
    }
}

void GLES2Renderer::doDraw(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state) {
    if (!_batch.empty() && !(state == _batchState)) {
        flushBatch();
    }
    _batchState = state;
    _batch.insert(_batch.end(), vertices, vertices + count);
}

void GLES2Renderer::applyBlend(const BlendFunc& blend) {
    if (blend == BlendFunc::DISABLE) {
        if (_blendEnabled) {
            gl().Disable(GL_BLEND);
            _blendEnabled = false;
        }
        return;
    }
    if (!_blendEnabled) {
        gl().Enable(GL_BLEND);
        _blendEnabled = true;
    }
    if (blend == _appliedBlend) {
        return;
    }
    _appliedBlend = blend;
    if (blend.src == BlendFunc::SRC_ALPHA) {
        // Straight-alpha colour still leaves premultiplied pixels in the target, so that a render texture
        // holds the same kind of pixels whatever was drawn into it.
        gl().BlendFuncSeparate(blend.src, blend.dst, GL_ONE, blend.dst);
    } else {
        gl().BlendFunc(blend.src, blend.dst);
    }
}

void GLES2Renderer::flushBatch() {
    if (_batch.empty()) {
        return;
    }
    const DrawState& state = _batchState;
    const int variant = (state.alphaOnlyTexture ? ALPHA_ONLY_VARIANT : 0) |
                        (state.alphaThreshold < 1.0f ? ALPHA_TEST_VARIANT : 0);
    ShaderProgram* standard = state.textureName != 0 ? _texturedPrograms[variant] : _solidProgram;
    ShaderProgram* program = state.program ? state.program : standard;
    if (program == standard && (variant & ALPHA_TEST_VARIANT) && state.textureName != 0) {
        program->setUniformLocationWith1f(_alphaThresholdLocations[variant], state.alphaThreshold);
    }
    if (!program->use(_projection, getContextGeneration())) {
        program = standard;
        if (!program->use(_projection, getContextGeneration())) {
            _batch.clear();
            return;
        }
    }
    gl().ActiveTexture(GL_TEXTURE0);
    gl().BindTexture(GL_TEXTURE_2D, state.textureName);
    applyBlend(state.blend);

    // The one vertex buffer stays bound with its attribute layout from the first batch on: each batch
    // only refills it.
    gl().BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batch.size() * sizeof(V2F_C4B_T2F)),
                    _batch.data(), GL_STREAM_DRAW);
    if (!_vertexLayoutSet) {
        const GLsizei stride = sizeof(V2F_C4B_T2F);
        gl().EnableVertexAttribArray(ShaderProgram::VERTEX_ATTRIB_POSITION);
        gl().EnableVertexAttribArray(ShaderProgram::VERTEX_ATTRIB_COLOR);
        gl().EnableVertexAttribArray(ShaderProgram::VERTEX_ATTRIB_TEX_COORD);
        gl().VertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, vertices)));
        gl().VertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                 reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, colors)));
        gl().VertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, texCoords)));
        _vertexLayoutSet = true;
    }
    gl().DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_batch.size()));
    countDrawCall(_batch.size());
    _batch.clear();
}

void GLES2Renderer::doApplyStencil(const StencilState& state) {
    if (!state.enabled) {
        gl().Disable(GL_STENCIL_TEST);
        gl().StencilMask(0xff);
        return;
    }
    gl().Enable(GL_STENCIL_TEST);
    gl().StencilFunc(stencilFunctionOf(state.function), state.reference, state.readMask);
    gl().StencilOp(stencilOperationOf(state.stencilFail), stencilOperationOf(state.depthFail),
                   stencilOperationOf(state.pass));
    gl().StencilMask(state.writeMask);
}

void GLES2Renderer::doApplyColorMask(bool enabled) {
    GLboolean value = enabled ? GL_TRUE : GL_FALSE;
    gl().ColorMask(value, value, value, value);
}

void GLES2Renderer::doApplyScissor(bool enabled, const Rect& box) {
    if (enabled) {
        gl().Enable(GL_SCISSOR_TEST);
        gl().Scissor(static_cast<GLint>(box.origin.x), static_cast<GLint>(box.origin.y),
                     static_cast<GLsizei>(box.size.width > 0 ? box.size.width : 0),
                     static_cast<GLsizei>(box.size.height > 0 ? box.size.height : 0));
    } else {
        gl().Disable(GL_SCISSOR_TEST);
    }
}

bool GLES2Renderer::doReadPixels(int x, int y, int width, int height, std::uint8_t* pixels) {
    gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return gl().GetError() == GL_NO_ERROR;
}

void GLES2Renderer::doFlush() {
    flushBatch();
}

void GLES2Renderer::doFinish() {
    gl().Finish();
}

} // namespace engine
