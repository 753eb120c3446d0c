/*
 * Draws batches of 2D triangles through OpenGL ES 2 and, where the window allows it, redraws just
 * the parts of a frame that changed. The window's clears and draws are first collected in
 * _current; at the end of the frame drawRecordedFrame compares them with _previous, repairs an
 * offscreen kept target inside the damaged boxes, copies it to the window and replays the commands
 * left above it. Whatever cannot wait that long calls stopRecording, which replays the collection
 * and lets the rest of the frame go straight to GL. Both paths end in batch and flushBatch, which
 * merge neighbouring draws of equal state. Blending, scissor and clip origin are mirrored in
 * members, so they must be changed through the methods here.
 */
#include "Engine/Render/GLES2Renderer.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/GLFunctions.h"
#include "Engine/Render/ShaderProgram.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

namespace engine {

namespace {

// A format of 0 marks a pixel format that cannot be uploaded; doCreateTexture and doUpdateTexture
// test for it before they touch GL.
struct UploadFormat {
    GLenum format = 0;
    GLenum type = 0;
};

// One format value is enough for each case because ES 2 requires the internal format of a texture
// to equal the format of the pixels handed in.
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
    // Reached just by a value outside the enumeration: the test then passes everywhere.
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

// The #version line has to come first in a GLSL source, so the defines go between it and the
// shared body. With both defines the texel is widened to its alpha before the threshold test.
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

constexpr GLenum BGRA_EXT = 0x80E1;
// The side of the square that tells whether the kept target draws the window's pixels.
constexpr int PROBE_PIXELS = 32;
constexpr GLenum LOWER_LEFT_EXT = 0x8CA1;
constexpr GLenum UPPER_LEFT_EXT = 0x8CA2;
constexpr GLenum NEGATIVE_ONE_TO_ONE_EXT = 0x935E;

// Bits of the index into _texturedPrograms and _alphaThresholdLocations. An A8 texture drawn with
// an alpha threshold uses 1 | 2 = 3, a plain texture 0. initialize and flushBatch must build the
// index the same way.
constexpr int ALPHA_ONLY_VARIANT = 1;
constexpr int ALPHA_TEST_VARIANT = 2;

// A new texture, edges clamped, unbound again; GL errors of the upload stay to be read.
GLuint newTexture(GLint filter, GLenum format, GLenum type, int width, int height, const void* pixels) {
    GLuint name = 0;
    gl().GenTextures(1, &name);
    gl().BindTexture(GL_TEXTURE_2D, name);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null pixels allocate the storage and leave its contents undefined, which is how keepTarget
    // uses it.
    gl().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, type, pixels);
    gl().BindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// Fills a column-major matrix that maps x from 0..width and y from 0..height to -1..1, with the
// origin at the lower left. With a width of 480, x = 120 becomes 120 * 2 / 480 - 1 = -0.5. Neither
// size may be zero; bindTarget puts 1 in place of such a size.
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
    // initialize tries out two programs before a target is bound, so the projection needs finite
    // values from the start.
    orthographic(1.0f, 1.0f, _projection);
}

GLES2Renderer::~GLES2Renderer() {
    // _ready is set at the very end of initialize, so a renderer whose setup failed makes no GL
    // calls of its own here.
    if (_ready) {
        // The context is still current when the renderer is replaced; its objects go with it.
        gl().DeleteBuffers(1, &_vertexBuffer);
        deleteKeptTarget();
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
    // ES 3 contexts have the packed format in the core and need not list the extension.
    _packedDepthStencil = (extensions && std::strstr(extensions, "GL_OES_packed_depth_stencil")) ||
                          std::strstr(version, "OpenGL ES 3") != nullptr;

    for (int variant = 0; variant < TEXTURED_VARIANTS; ++variant) {
        auto* program = new ShaderProgram();
        const std::string fragment =
            texturedFragment((variant & ALPHA_ONLY_VARIANT) != 0, (variant & ALPHA_TEST_VARIANT) != 0);
        program->initWithByteArrays(ShaderProgram::POSITION_TEXTURE_COLOR_VERT, fragment.c_str());
        if (variant & ALPHA_TEST_VARIANT) {
            _alphaThresholdLocations[variant] = program->getUniformLocation("u_alphaThreshold");
            // No alpha is at or below -1, so the test discards nothing until flushBatch sets the
            // threshold of a draw.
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
    // Pixel rows are handed over without padding. A 3 pixel wide RGB888 row is 9 bytes; with GL's
    // default alignment of 4 the driver would step 12 bytes and shear the image.
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl().Disable(GL_DEPTH_TEST);
    gl().Disable(GL_CULL_FACE);
    gl().Disable(GL_BLEND);
    // applyBlend trusts this flag instead of asking GL, so it has to match the Disable above.
    _blendEnabled = false;
    _hasBGRA = extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") != nullptr;
    // A kept target of other pixels than the window's would blend and round differently.
    GLint bits[4] = {};
    // The bit counts queried next describe the framebuffer that is bound, so the window's must be
    // bound first.
    gl().BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl().GetIntegerv(GL_RED_BITS, &bits[0]);
    gl().GetIntegerv(GL_GREEN_BITS, &bits[1]);
    gl().GetIntegerv(GL_BLUE_BITS, &bits[2]);
    gl().GetIntegerv(GL_ALPHA_BITS, &bits[3]);
    GLint depthBits = 0;
    GLint stencilBits = 0;
    gl().GetIntegerv(GL_DEPTH_BITS, &depthBits);
    gl().GetIntegerv(GL_STENCIL_BITS, &stencilBits);
    _windowHasDepthStencil = depthBits > 0 || stencilBits > 0;
    // Keeping frames needs exactly 8 bits in red, green, blue and alpha. A window without alpha
    // reports 0 there and is drawn directly in each frame, as is one whose queries raise a GL
    // error.
    _windowKeepable =
        gl().GetError() == GL_NO_ERROR && std::all_of(bits, bits + 4, [](GLint b) { return b == 8; });
    _ready = true;
    return true;
}

// Returns 0 for a format without an upload mapping and for a failed upload. The pixels count as
// content of the new texture, so a texture made without pixels can be marked blank by noteContent.
unsigned GLES2Renderer::doCreateTexture(PixelFormat format, int width, int height, const void* pixels,
                                        bool linearFilter) {
    UploadFormat upload = uploadFormatOf(format);
    if (upload.format == 0) {
        return 0;
    }
    // Without pixels the texture starts transparent black, as drivers leave it, so that it is known to
    // be blank.
    std::vector<std::uint8_t> blank;
    if (!pixels) {
        // A 4 x 4 RGBA8888 texture gets 4 * 4 * 4 = 64 zero bytes.
        blank.assign(std::size_t(width) * std::size_t(height) * std::size_t(bytesPerPixelOf(format)), 0);
        pixels = blank.data();
    }
    GLuint name =
        newTexture(linearFilter ? GL_LINEAR : GL_NEAREST, upload.format, upload.type, width, height, pixels);
    GLenum error = gl().GetError();
    touchTexture(name);
    noteContent(name, format, width, height, pixels);
    if (error != GL_NO_ERROR) {
        log("GLES2Renderer: texture upload of %d x %d failed (GL error 0x%x)", width, height, error);
        gl().DeleteTextures(1, &name);
        return 0;
    }
    return name;
}

// Replaces the whole image, size and format included, under the same name. Null pixels leave the
// contents undefined, and noteContent then drops the blank mark.
bool GLES2Renderer::doUpdateTexture(unsigned name, PixelFormat format, int width, int height,
                                    const void* pixels) {
    UploadFormat upload = uploadFormatOf(format);
    if (upload.format == 0) {
        return false;
    }
    // Must come before the upload: if the current frame has recorded draws with this texture, they
    // are replayed here while it still holds the old pixels. The replay also changes the texture
    // binding, so the bind follows it.
    touchTexture(name);
    noteContent(name, format, width, height, pixels);
    gl().BindTexture(GL_TEXTURE_2D, name);
    gl().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), width, height, 0, upload.format,
                    upload.type, pixels);
    GLenum error = gl().GetError();
    gl().BindTexture(GL_TEXTURE_2D, 0);
    return error == GL_NO_ERROR;
}

void GLES2Renderer::doSetTextureFilter(unsigned name, bool linearFilter) {
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    // A new filter changes how recorded draws look, so it counts as a change of the texture just
    // as new pixels do.
    touchTexture(name);
    gl().BindTexture(GL_TEXTURE_2D, name);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl().BindTexture(GL_TEXTURE_2D, 0);
}

void GLES2Renderer::doDeleteTexture(unsigned name) {
    // Recorded draws that use the texture are replayed while it still exists. The generation this
    // assigns is erased again right after, but _lastGeneration keeps counting, so a later texture
    // that GL gives the same name gets a different generation.
    touchTexture(name);
    _textureGenerations.erase(name);
    _blankTextures.erase(name);
    GLuint glName = name;
    gl().DeleteTextures(1, &glName);
}

bool GLES2Renderer::doCreateFramebuffer(unsigned textureName, int width, int height, unsigned& framebuffer,
                                        unsigned& depthStencilBuffer) {
    if (!createFramebufferOf(textureName, width, height, true, framebuffer, depthStencilBuffer)) {
        return false;
    }
    // doBindTarget looks up here which texture a framebuffer draws into. The kept target is made
    // through createFramebufferOf directly and so stays out of this map and of the texture
    // tracking.
    _framebufferTextures[framebuffer] = textureName;
    return true;
}

// Attaches the texture to a new framebuffer, with a depth and stencil buffer on request. The
// output arguments are written on success alone; on failure the objects made here are deleted and
// the texture stays with the caller.
bool GLES2Renderer::createFramebufferOf(unsigned textureName, int width, int height, bool depthStencil,
                                        unsigned& framebuffer, unsigned& depthStencilBuffer) {
    GLuint fbo = 0;
    GLuint buffer = 0;
    gl().GenFramebuffers(1, &fbo);
    gl().BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName, 0);
    if (depthStencil) {
        gl().GenRenderbuffers(1, &buffer);
        gl().BindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (_packedDepthStencil) {
            const GLenum depth24Stencil8 = 0x88F0;
            gl().RenderbufferStorage(GL_RENDERBUFFER, depth24Stencil8, width, height);
            // ES 2 has no combined attachment point, so the one packed buffer is attached twice.
            // Without packed formats the target gets a stencil buffer and no depth.
            gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer);
            gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
        } else {
            gl().RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
            gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
        }
    }
    GLenum status = gl().CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl().BindRenderbuffer(GL_RENDERBUFFER, 0);
    // The current target is bound again on success and failure alike, since drawing may be going
    // on in it.
    gl().BindFramebuffer(GL_FRAMEBUFFER, getCurrentTarget().framebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GLES2Renderer: framebuffer of %d x %d incomplete (status 0x%x)", width, height, status);
        if (buffer != 0) {
            gl().DeleteRenderbuffers(1, &buffer);
        }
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
        _framebufferTextures.erase(fbo);
        gl().DeleteFramebuffers(1, &fbo);
    }
}

// Depth 1 is the window, anything deeper a target nested in the frame. Nested drawing goes
// straight to GL while the window's recording pauses: _recordingFrame stays set and _recording is
// cleared until the window is bound again.
void GLES2Renderer::doBindTarget(const RenderTarget& target) {
    if (getTargetDepth() > 1) {
        if (_recording && target.framebuffer == 0) {
            stopRecording(); // a target drawing into the window itself
        }
        auto drawn = _framebufferTextures.find(target.framebuffer);
        if (drawn != _framebufferTextures.end()) {
            // Being bound as a target counts as a change, whether or not a draw follows. If the
            // frame has already drawn this texture, that part is replayed now, before the new
            // contents replace the old.
            touchTexture(drawn->second);
        }
        _targetTexture = drawn != _framebufferTextures.end() ? drawn->second : 0;
    } else {
        _targetTexture = 0;
    }
    // Set after the calls above, because stopRecording may have ended the recording of this frame.
    // The bind comes last for the same reason: a replay leaves another target bound in between.
    _recording = _recordingFrame && getTargetDepth() == 1;
    bindTarget(target);
}

// Binds the framebuffer and sets viewport, projection and clip origin for it. An upsideDownHeight
// above 0 is the pixel height of a target whose rows are stored top down; 0 means the usual order.
// applyScissorNow reads the stored value, so the scissor has to be applied after the bind.
void GLES2Renderer::bindTarget(const RenderTarget& target, int upsideDownHeight) {
    _upsideDownHeight = upsideDownHeight;
    gl().BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    const GLint x = static_cast<GLint>(target.viewport.origin.x);
    const GLint y = static_cast<GLint>(target.viewport.origin.y);
    const GLsizei viewportWidth = static_cast<GLsizei>(target.viewport.size.width);
    const GLsizei viewportHeight = static_cast<GLsizei>(target.viewport.size.height);
    // Counted from the other end when upside down: with a height of 600, a viewport at y = 50 and
    // 400 high starts at 600 - 50 - 400 = 150.
    gl().Viewport(x, upsideDownHeight > 0 ? upsideDownHeight - y - viewportHeight : y, viewportWidth,
                  viewportHeight);
    float width = target.sizeInPoints.width > 0 ? target.sizeInPoints.width : 1.0f;
    float height = target.sizeInPoints.height > 0 ? target.sizeInPoints.height : 1.0f;
    orthographic(width, height, _projection);
    // The clip origin turns the picture over as a driver does for the window it stores top down, the
    // rasteriser's rules for pixels on edges with it.
    const bool upperLeft = upsideDownHeight > 0;
    // ClipControl is null where the driver lacks it; findKeptOrientation then never chooses upside
    // down.
    if (upperLeft != _clipOriginUpperLeft && gl().ClipControl) {
        gl().ClipControl(upperLeft ? UPPER_LEFT_EXT : LOWER_LEFT_EXT, NEGATIVE_ONE_TO_ONE_EXT);
        _clipOriginUpperLeft = upperLeft;
    }
}

// While recording, the clear is stored with the scissor in force now, since the scissor may change
// before the replay. Otherwise it runs at once, after the blank mark of the texture being drawn
// into is brought up to date.
void GLES2Renderer::doClear(unsigned clearFlags, const Color4F& color, float depth, int stencil) {
    if (_recording) {
        _current.addClear(clearFlags, color, depth, stencil, _scissorEnabled, _scissorBox);
        return;
    }
    if (_targetTexture != 0 && (clearFlags & CLEAR_COLOR) != 0) {
        const bool transparent = color == Color4F(0, 0, 0, 0);
        if (!transparent) {
            // Any other colour ends blankness, even for a partial clear. A transparent clear sets
            // the mark if it reaches the whole texture; one limited by scissor or colour mask
            // leaves the mark as it was, because zeros written over a blank texture keep it blank.
            _blankTextures.erase(_targetTexture);
        } else if (!_scissorEnabled && _colorMask) {
            _blankTextures.insert(_targetTexture);
        }
    }
    clearNow(clearFlags, color, depth, stencil);
}

// Works within the scissor GL has at the moment. Vertices batched earlier must be flushed first,
// as replay does, or they would land on top of the clear.
void GLES2Renderer::clearNow(unsigned clearFlags, const Color4F& color, float depth, int stencil) {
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

// A draw is either appended to the frame's record or handed to batch. A custom program ends the
// recording, after which this same draw takes the direct path.
void GLES2Renderer::doDraw(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state) {
    if (_recording && state.program) {
        stopRecording(); // its uniforms may change unseen before the next frame
    }
    if (_recording) {
        // Counted as the batches they would have made when drawn as they come.
        if (_recordedBatchVertices > 0 && !(state == _recordedBatchState)) {
            countDrawCall(_recordedBatchVertices);
            _recordedBatchVertices = 0;
        }
        _recordedBatchState = state;
        _recordedBatchVertices += count;
        // The texture's generation is stored with the draw, so that the same name with new
        // contents can be told apart when two frames are compared.
        _current.addDraw(vertices, count, state, textureGenerationOf(state.textureName),
                         _blankTextures.count(state.textureName) != 0, _scissorEnabled, _scissorBox);
        return;
    }
    if (_targetTexture != 0) {
        _blankTextures.erase(_targetTexture);
    }
    batch(vertices, count, state);
}

// Copies the vertices, so the caller's array is free again on return. A change of state first
// sends what was collected, which keeps the drawing order.
void GLES2Renderer::batch(const V2F_C4B_T2F* vertices, std::size_t count, const DrawState& state) {
    if (!_batch.empty() && !(state == _batchState)) {
        flushBatch();
    }
    _batchState = state;
    _batch.insert(_batch.end(), vertices, vertices + count);
}

// GL calls are made just for what differs from the mirrored state. Disabling leaves _appliedBlend
// alone, since GL keeps its blend function while blending is off.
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
    // With SRC_ALPHA for the alpha channel too, a source alpha of 0.5 over an empty target would
    // leave 0.5 * 0.5 = 0.25; the factor GL_ONE leaves 0.5, which matches the colour already
    // multiplied by 0.5.
    if (blend.src == BlendFunc::SRC_ALPHA) {
        // Straight-alpha colour still leaves premultiplied pixels in the target, so that a render texture
        // holds the same kind of pixels whatever was drawn into it.
        gl().BlendFuncSeparate(blend.src, blend.dst, GL_ONE, blend.dst);
    } else {
        gl().BlendFunc(blend.src, blend.dst);
    }
}

// Sends the collected vertices as one draw call with _batchState, to whatever target and scissor
// are applied. Code that changes either must flush first.
void GLES2Renderer::flushBatch() {
    if (_batch.empty()) {
        return;
    }
    const DrawState& state = _batchState;
    // A threshold of 1 or more means no alpha test, so the cheaper program is used. Without a
    // texture the variant is ignored and the solid program draws.
    const int variant = (state.alphaOnlyTexture ? ALPHA_ONLY_VARIANT : 0) |
                        (state.alphaThreshold < 1.0f ? ALPHA_TEST_VARIANT : 0);
    ShaderProgram* standard = state.textureName != 0 ? _texturedPrograms[variant] : _solidProgram;
    ShaderProgram* program = state.program ? state.program : standard;
    if (program == standard && (variant & ALPHA_TEST_VARIANT) && state.textureName != 0) {
        program->setUniformLocationWith1f(_alphaThresholdLocations[variant], state.alphaThreshold);
    }
    if (!program->use(_projection, getContextGeneration())) {
        // A custom program that cannot be used is replaced by the standard one. If that fails too,
        // the vertices are dropped, so that they do not pile up or slip into a later batch.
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
        // With a buffer bound, GL takes the pointer arguments as byte offsets into it. The colour
        // bytes are normalised, so 255 reaches the shader as 1.0.
        gl().VertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, vertices)));
        gl().VertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                 reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, colors)));
        gl().VertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, texCoords)));
        _vertexLayoutSet = true;
    }
    gl().DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_batch.size()));
    // Off during replays and for the renderer's own quads: recorded draws were counted when they
    // came in, and the copy and the probe are not the program's draws.
    if (_countDraws) {
        countDrawCall(_batch.size());
    }
    _batch.clear();
}

// Enabling ends the recording before any stencil state reaches GL, so the recorded commands are
// replayed without it. Disabling leaves a recording running.
void GLES2Renderer::doApplyStencil(const StencilState& state) {
    if (_recording && state.enabled) {
        stopRecording(); // stencil states are not recorded
    }
    if (!state.enabled) {
        gl().Disable(GL_STENCIL_TEST);
        // Clearing the stencil buffer obeys this mask even with the test off, so a mask left over
        // from a draw would make later clears incomplete.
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
    _colorMask = enabled;
    if (_recording && !enabled) {
        // The recorded commands must reach the window before the mask goes off below, or they
        // would write no colour.
        stopRecording();
    }
    GLboolean value = enabled ? GL_TRUE : GL_FALSE;
    gl().ColorMask(value, value, value, value);
}

// While recording, the box is just remembered and stored with each command that follows.
// stopRecording and drawRecordedFrame hand it to GL once the replay is over.
void GLES2Renderer::doApplyScissor(bool enabled, const Rect& box) {
    _scissorEnabled = enabled;
    _scissorBox = box;
    if (!_recording) {
        applyScissorNow(enabled, scissorPixels(box));
    }
}

// Remembers what GL was given, in unflipped coordinates, so that replay can compare boxes and skip
// repeated calls.
void GLES2Renderer::applyScissorNow(bool enabled, const PixelBox& box) {
    _appliedScissorEnabled = enabled;
    _appliedScissor = box;
    if (enabled) {
        gl().Enable(GL_SCISSOR_TEST);
        // On an upside-down target of height 600, a box from y0 = 100 to y1 = 200 starts at 600 -
        // 200 = 400. The sizes are held at 0 or more, because GL rejects negative ones.
        const int y = _upsideDownHeight > 0 ? _upsideDownHeight - box.y1 : box.y0;
        gl().Scissor(box.x0, y, std::max(0, box.x1 - box.x0), std::max(0, box.y1 - box.y0));
    } else {
        gl().Disable(GL_SCISSOR_TEST);
    }
}

bool GLES2Renderer::doReadPixels(int x, int y, int width, int height, std::uint8_t* pixels) {
    if (_recording) {
        // The window holds none of the recorded draws yet, so they are replayed before it is read.
        // A read from a nested target finds _recording off and leaves the frame's recording alone.
        stopRecording();
    }
    gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return gl().GetError() == GL_NO_ERROR;
}

// While recording, this closes the batch being counted and draws nothing; a following draw of the
// same state then counts as a new call.
void GLES2Renderer::doFlush() {
    if (_recording) {
        if (_recordedBatchVertices > 0) {
            countDrawCall(_recordedBatchVertices);
            _recordedBatchVertices = 0;
        }
        return;
    }
    flushBatch();
}

void GLES2Renderer::doFinish() {
    gl().Finish();
}

// Call before the texture is changed or deleted in GL. It tests _recordingFrame rather than
// _recording, so that a change made inside a nested target also saves the window's recorded draws.
void GLES2Renderer::touchTexture(unsigned name) {
    if (name == 0) {
        return;
    }
    if (_recordingFrame && _current.usesTexture(name)) {
        stopRecording(); // the recorded draws must see the texture as it is now
    }
    _textureGenerations[name] = ++_lastGeneration;
}

// Keeps the set of textures known to be fully transparent. The scan stops at the first byte that
// is not zero, so just blank images are read to the end.
void GLES2Renderer::noteContent(unsigned name, PixelFormat format, int width, int height,
                                const void* pixels) {
    // Only where a zero texel is transparent black: formats without alpha read zero as opaque.
    const bool alpha = format == PixelFormat::RGBA8888 || format == PixelFormat::A8 ||
                       format == PixelFormat::AI88 || format == PixelFormat::RGBA4444 ||
                       format == PixelFormat::RGB5A1;
    const auto* bytes = static_cast<const std::uint8_t*>(pixels);
    const std::size_t size = std::size_t(width) * std::size_t(height) * std::size_t(bytesPerPixelOf(format));
    if (alpha && bytes && std::all_of(bytes, bytes + size, [](std::uint8_t byte) { return byte == 0; })) {
        _blankTextures.insert(name);
    } else {
        _blankTextures.erase(name);
    }
}

// Gives 0 for a texture without an entry, such as the name 0 or a deleted texture.
std::uint64_t GLES2Renderer::textureGenerationOf(unsigned name) const {
    auto found = _textureGenerations.find(name);
    return found != _textureGenerations.end() ? found->second : 0;
}

void GLES2Renderer::doBeginFrame(const RenderTarget& window, const Size& framebufferPixels) {
    _inFrame = true;
    _framebufferPixels = framebufferPixels;
    _current.reset(window, framebufferPixels);
    _recordedBatchVertices = 0;
    _recordingFrame = _windowKeepable && framebufferPixels.width >= 1 && framebufferPixels.height >= 1;
    _recording = _recordingFrame;
    // Starts from the full window; drawRecordedFrame lowers the count when it redraws just the
    // damaged boxes.
    setRedrawnPixelCount(static_cast<std::size_t>(std::max(0.0f, framebufferPixels.width)) *
                         static_cast<std::size_t>(std::max(0.0f, framebufferPixels.height)));
    // A frame drawn without a record leaves nothing to compare the next one with, and the kept
    // target falls behind the window.
    if (!_recordingFrame) {
        _previousValid = false;
        _keptValid = false;
    }
}

void GLES2Renderer::doEndFrame() {
    // Cleared if stopRecording has already drawn the frame during its course; nothing is left to
    // do then.
    if (_recordingFrame) {
        drawRecordedFrame();
    }
    _inFrame = false;
    _recordingFrame = false;
    _recording = false;
}

// Draws the commands recorded so far into the window and sends the rest of the frame straight to
// GL. Further calls in the same frame return at once. Both comparison flags are dropped, since
// _current now holds part of a frame and _previous is older than what the window shows.
void GLES2Renderer::stopRecording() {
    if (!_recordingFrame) {
        return;
    }
    _recordingFrame = false;
    _recording = false;
    _previousValid = false;
    _keptValid = false;
    if (_recordedBatchVertices > 0) {
        countDrawCall(_recordedBatchVertices);
        _recordedBatchVertices = 0;
    }
    replay(_current, 0, nullptr, 0, _current.commands().size());
    // Back to the state the renderer has set: its current target and scissor.
    bindTarget(getCurrentTarget());
    applyScissorNow(_scissorEnabled, scissorPixels(_scissorBox));
}

// Chooses between drawing the frame straight to the window and repairing the kept target and
// copying it. Both ways end by swapping the records, so the next frame has this one to compare
// with, and by restoring the current target and scissor.
void GLES2Renderer::drawRecordedFrame() {
    _recordingFrame = false;
    _recording = false;
    const std::size_t count = _current.commands().size();
    Damage change;
    if (_previousValid) {
        change = findDamage(_previous, _previous.commands().size(), _current, count);
    }
    // A large command that changed, such as a fading full-screen layer, and everything above it are
    // drawn over the kept target's copy every frame; the target keeps what lies below.
    std::size_t kept = count;
    // With 10 commands and the first large change at index 7, commands 0 to 6 live in the target
    // and 7 to 9 are drawn over its copy. An index of 0 would leave nothing to keep, so the whole
    // frame then counts.
    if (change.full && change.firstLargeChange >= 1 && change.firstLargeChange < count) {
        kept = change.firstLargeChange;
    }
    // Costs in pixels drawn: a software rasteriser's time goes with them.
    const long long whole = _current.coveredArea(kept, _current.framebuffer());
    const long long copy = _current.framebuffer().area();
    auto cost = [this, kept](const Damage& d) {
        long long pixels = 0;
        for (const PixelBox& box : d.boxes) {
            pixels += _current.coveredArea(kept, box);
        }
        return d.full ? LLONG_MAX : pixels;
    };
    // What the target keeps changed much when drawing the change and the copy costs more than drawing it
    // whole. Twice so, and the frame is drawn straight to the window: an animation over the whole frame.
    const Damage steady =
        kept == count ? change : (_previousValid ? findDamage(_previous, kept, _current, kept) : Damage{});
    const long long steadyCost = cost(steady);
    // LLONG_MAX is tested first because adding the copy to it would overflow. For an 800 x 600
    // window the copy costs 480000: with a whole of 1200000, a change of 500000 is worth
    // repairing, 980000 in all, while 800000 makes 1280000 and counts as much.
    const bool changedMuch = steadyCost == LLONG_MAX || steadyCost + copy > whole;
    const bool runOfChanges = changedMuch && _lastChangedMuch;
    _lastChangedMuch = changedMuch;
    // In a run of changes keepTarget is not even called, so an animation does not cause a target
    // to be made or resized.
    if (runOfChanges || !keepTarget(_framebufferPixels)) {
        replay(_current, 0, nullptr, 0, count);
        // The kept target was passed over and no longer matches _previous, so the next frame that
        // uses it fills it anew.
        _keptValid = false;
        std::swap(_previous, _current);
        _previousValid = true;
        bindTarget(getCurrentTarget());
        applyScissorNow(_scissorEnabled, scissorPixels(_scissorBox));
        return;
    }
    Damage damage;
    if (_previousValid && _keptValid) {
        // Compares what the target really holds, the first _keptCommands of the last frame, with
        // what it should hold now. The split may have moved between the frames, so the two counts
        // can differ.
        damage = findDamage(_previous, _keptCommands, _current, kept);
    }
    // Otherwise the target is filled anew, so that the next frame can build on it.
    if (cost(damage) >= whole) {
        // One box over the whole framebuffer replaces the list when repairing would cost as much
        // as drawing anew, or when the damage is full and its cost is LLONG_MAX.
        damage.boxes.assign(1, _current.framebuffer());
    }
    std::size_t redrawn = 0;
    for (const PixelBox& box : damage.boxes) {
        replay(_current, _keptFramebuffer, &box, 0, kept);
        redrawn += static_cast<std::size_t>(box.area());
    }
    setRedrawnPixelCount(redrawn);
    // The copy overwrites the whole window, so the commands above the split have to follow it.
    present();
    replay(_current, 0, nullptr, kept, count);
    _keptValid = true;
    _keptCommands = kept;
    std::swap(_previous, _current);
    _previousValid = true;
    bindTarget(getCurrentTarget());
    applyScissorNow(_scissorEnabled, scissorPixels(_scissorBox));
}

// Draws the commands from begin up to but not including end into the given framebuffer, limited to
// box if there is one. It leaves that target and the last scissor applied, so the caller must
// restore its own. An empty range changes nothing.
void GLES2Renderer::replay(const FrameRecord& record, unsigned framebuffer, const PixelBox* box,
                           std::size_t begin, std::size_t end) {
    if (begin >= end) {
        return;
    }
    // Vertices still waiting belong to the target bound until now.
    flushBatch();
    RenderTarget target = record.window();
    target.framebuffer = framebuffer;
    bindTarget(target, framebuffer != 0 && _keptUpsideDown ? static_cast<int>(_keptSize.height) : 0);
    _countDraws = false;
    for (std::size_t i = begin; i < end; ++i) {
        const RecordedCommand& command = record.commands()[i];
        bool clipped = command.scissorEnabled;
        PixelBox clip = command.scissor;
        if (box) {
            if (!command.box.meets(*box)) {
                continue;
            }
            // A recorded scissor from (0, 0) to (100, 100) and a box from (50, 50) to (200, 200)
            // leave (50, 50) to (100, 100). A command without a scissor is held to the box alone.
            clip = clipped ? clip.intersection(*box) : *box;
            clipped = true;
        }
        if (clipped && clip.isEmpty()) {
            continue;
        }
        if (clipped != _appliedScissorEnabled || (clipped && clip != _appliedScissor)) {
            // The waiting vertices were batched under the old scissor and must be drawn with it.
            flushBatch();
            applyScissorNow(clipped, clip);
        }
        if (command.isClear) {
            flushBatch();
            clearNow(command.clearFlags, command.clearColor, command.clearDepth, command.clearStencil);
        } else {
            batch(record.vertices(command), command.vertexCount, command.state);
        }
    }
    // The last batch has to go out while counting is still off and this target is bound.
    flushBatch();
    _countDraws = true;
}

// Makes sure a kept target of this size exists and draws exactly like the window. A new target has
// no valid contents yet, so _keptValid is cleared and the caller fills it. False means the frame
// must be drawn directly.
bool GLES2Renderer::keepTarget(const Size& pixels) {
    if (_keptFramebuffer != 0 && _keptSize == pixels) {
        return true;
    }
    if (pixels.width < PROBE_PIXELS || pixels.height < PROBE_PIXELS) {
        return false; // too small to be worth keeping, or to probe
    }
    deleteKeptTarget();
    _keptValid = false;
    const GLsizei width = static_cast<GLsizei>(pixels.width);
    const GLsizei height = static_cast<GLsizei>(pixels.height);
    // In the driver's own pixel order where it has one, the copy to the window is cheapest. The target has
    // a depth and stencil buffer when the window has one, unused: a software rasteriser takes other paths
    // without, which round texture coordinates on texel edges otherwise than the window's draws do.
    const GLenum formats[2] = {BGRA_EXT, GL_RGBA};
    for (GLenum format : formats) {
        if (format == BGRA_EXT && !_hasBGRA) {
            continue;
        }
        GLuint texture = newTexture(GL_NEAREST, format, GL_UNSIGNED_BYTE, width, height, nullptr);
        unsigned framebuffer = 0;
        unsigned depthStencil = 0;
        // A format that fails the upload or gives an incomplete framebuffer has its texture
        // deleted below, and the next format is tried.
        if (gl().GetError() == GL_NO_ERROR &&
            createFramebufferOf(texture, width, height, _windowHasDepthStencil, framebuffer, depthStencil)) {
            _keptTexture = texture;
            _keptFramebuffer = framebuffer;
            _keptDepthStencil = depthStencil;
            _keptSize = pixels;
            if (findKeptOrientation()) {
                return true;
            }
            log("GLES2Renderer: a target's pixels differ from the window's; frames are drawn whole");
            deleteKeptTarget();
            // Lasting: from the next frame on doBeginFrame records nothing, so neither the probe
            // nor the message is repeated.
            _windowKeepable = false;
            return false;
        }
        gl().DeleteTextures(1, &texture);
    }
    log("GLES2Renderer: no target of %d x %d to keep the frame in; frames are drawn whole", width, height);
    _windowKeepable = false;
    return false;
}

// Draws the same test picture into the window and the kept target and compares the bytes read
// back. It needs _keptSize and _keptFramebuffer set, and has to run before the frame is drawn,
// because it paints over the window's lower left corner.
bool GLES2Renderer::findKeptOrientation() {
    // Nearest texels whose edges fall on pixel centres, and triangle edges through them: where rasterisers
    // may round either way. A driver may store the window's rows top down and draw it upside down; the kept
    // target must then be drawn so too. Upside down is tried first: when the probe cannot tell, it is the
    // common way of software and hardware drivers alike.
    std::uint8_t texels[2 * 8 * 4];
    // Sixteen different opaque colours, so that a texel picked differently shows in the bytes.
    // Texel 5 has a shade of 80 and becomes (80, 175, 255, 255).
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t shade = static_cast<std::uint8_t>(i * 16);
        const std::uint8_t texel[4] = {shade, static_cast<std::uint8_t>(255 - shade),
                                       static_cast<std::uint8_t>(i % 2 ? 255 : 0), 255};
        std::copy(texel, texel + 4, texels + i * 4);
    }
    GLuint texture = newTexture(GL_NEAREST, GL_RGBA, GL_UNSIGNED_BYTE, 2, 8, texels);
    const std::vector<std::uint8_t> window = drawProbe(0, 0, texture);
    bool found = false;
    for (bool upsideDown : {true, false}) {
        // Without ClipControl a target cannot be drawn upside down.
        if (upsideDown && !gl().ClipControl) {
            continue;
        }
        if (drawProbe(_keptFramebuffer, upsideDown ? static_cast<int>(_keptSize.height) : 0, texture) ==
            window) {
            _keptUpsideDown = upsideDown;
            found = true;
            break;
        }
    }
    gl().DeleteTextures(1, &texture);
    return found;
}

// Draws four textured quads into the lower left square of the target and returns its pixels as
// RGBA, bottom row first for either orientation. The caller's target and scissor are not restored.
std::vector<std::uint8_t> GLES2Renderer::drawProbe(unsigned framebuffer, int upsideDownHeight,
                                                   unsigned texture) {
    bindTarget(RenderTarget{framebuffer, Rect(0, 0, _keptSize.width, _keptSize.height), _keptSize},
               upsideDownHeight);
    applyScissorNow(true, PixelBox{0, 0, PROBE_PIXELS, PROBE_PIXELS});
    clearNow(CLEAR_COLOR, Color4F(0, 0, 0, 0), 1.0f, 0);
    // Sizes are pixels here, since the target's size in points is its pixel size. The third quad
    // runs from x = 1.5 to 12.5, through pixel centres at both sides, and all four stay inside the
    // 32 pixel square.
    const Rect quads[4] = {Rect(0, 14, 12, 18), Rect(13.25f, 1.5f, 12.5f, 18), Rect(1.5f, 0.5f, 11, 12.75f),
                           Rect(26, 3, 5.5f, 27.125f)};
    const Color4B white(255, 255, 255, 255);
    std::vector<V2F_C4B_T2F> vertices;
    for (const Rect& r : quads) {
        const V2F_C4B_T2F tl{{r.getMinX(), r.getMaxY()}, white, {0, 0}};
        const V2F_C4B_T2F bl{{r.getMinX(), r.getMinY()}, white, {0, 1}};
        const V2F_C4B_T2F tr{{r.getMaxX(), r.getMaxY()}, white, {1, 0}};
        const V2F_C4B_T2F br{{r.getMaxX(), r.getMinY()}, white, {1, 1}};
        vertices.insert(vertices.end(), {tl, bl, tr, tr, bl, br});
    }
    DrawState state;
    state.textureName = texture;
    state.blend = BlendFunc::DISABLE;
    _countDraws = false;
    batch(vertices.data(), vertices.size(), state);
    flushBatch();
    _countDraws = true;
    std::vector<std::uint8_t> pixels(std::size_t(PROBE_PIXELS) * PROBE_PIXELS * 4);
    const std::ptrdiff_t rowBytes = PROBE_PIXELS * 4;
    // In an upside-down target the lower rows of the picture are stored last: with a height of 600
    // the square is read from row 600 - 32 = 568. The swap below then exchanges rows 0 and 31, 1
    // and 30 and so on.
    gl().ReadPixels(0, upsideDownHeight > 0 ? upsideDownHeight - PROBE_PIXELS : 0, PROBE_PIXELS, PROBE_PIXELS,
                    GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (upsideDownHeight > 0) {
        for (std::ptrdiff_t top = 0, bottom = PROBE_PIXELS - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                             pixels.begin() + bottom * rowBytes);
        }
    }
    return pixels;
}

// Copies the kept target to the window as one quad, texel for pixel. Blending and scissor are off,
// so the window's old pixels are replaced entirely, alpha included.
void GLES2Renderer::present() {
    const float width = _keptSize.width;
    const float height = _keptSize.height;
    bindTarget(RenderTarget{0, Rect(0, 0, width, height), _keptSize});
    applyScissorNow(false, PixelBox{});
    const Color4B white(255, 255, 255, 255);
    // Texture row 0 holds the picture's top when the target is stored upside down, so v is 0 at
    // the upper edge there and 1 otherwise.
    const float top = _keptUpsideDown ? 0.0f : 1.0f;
    const float bottom = 1.0f - top;
    const V2F_C4B_T2F corners[6] = {
        {{0, height}, white, {0, top}},     {{0, 0}, white, {0, bottom}}, {{width, height}, white, {1, top}},
        {{width, height}, white, {1, top}}, {{0, 0}, white, {0, bottom}}, {{width, 0}, white, {1, bottom}},
    };
    DrawState state;
    state.textureName = _keptTexture;
    state.blend = BlendFunc::DISABLE;
    _countDraws = false;
    batch(corners, 6, state);
    flushBatch();
    _countDraws = true;
}

// Can be called with no target present, as zero names are skipped. The names are zeroed
// afterwards, so a second call deletes nothing and keepTarget sees that it has to make a new
// target.
void GLES2Renderer::deleteKeptTarget() {
    doDeleteFramebuffer(_keptFramebuffer, _keptDepthStencil);
    if (_keptTexture != 0) {
        GLuint texture = _keptTexture;
        gl().DeleteTextures(1, &texture);
    }
    _keptFramebuffer = 0;
    _keptDepthStencil = 0;
    _keptTexture = 0;
    _keptSize = Size();
}

} // namespace engine
