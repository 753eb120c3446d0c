/*
 * Builds GL programs from shader sources and tracks both the values callers have set and those the
 * GL program already holds. The uniform setters only store; use() sends the values, after
 * compileAndLink() has made sure of a program for the given context generation. When the
 * generation changes, the old name is dropped, the program is made again from the binary cache or
 * the kept sources, and the stored uniforms are sent anew. The record of the current program is
 * shared by the ShaderProgram objects and relies on programs being made current through use().
 */
#include "Engine/Render/ShaderProgram.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/GLFunctions.h"
#include "Engine/Render/ProgramBinaryCache.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>

namespace engine {

const char* const ShaderProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const ShaderProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const ShaderProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const ShaderProgram::UNIFORM_NAME_PROJECTION = "u_projection";
const char* const ShaderProgram::UNIFORM_NAME_TEXTURE = "u_texture";

// The varying names here must match those in the fragment shaders, or linking fails. Their
// precision may differ between the two stages.
const char* const ShaderProgram::POSITION_TEXTURE_COLOR_VERT = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The texel is multiplied by the vertex colour as it stands, so for a premultiplied texture the
// vertex colour must be premultiplied already.
const char* const ShaderProgram::POSITION_TEXTURE_COLOR_FRAG = R"(#version 100
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Has no u_texture, so its location is -1 after linking and use() sends no sampler.
const char* const ShaderProgram::POSITION_COLOR_FRAG = R"(#version 100
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

namespace {

// The program last made current on the renderer's context: a draw with the same one needs no switch.
struct CurrentProgram {
    // The name alone is not enough: a new context can give out the same numbers again, so the
    // generation is compared too.
    unsigned name = 0;
    unsigned contextGeneration = 0;
};

CurrentProgram& currentProgram() {
    static CurrentProgram current;
    return current;
}

// Returns 0 after logging when compilation fails; otherwise the caller owns the shader and must
// delete it.
GLuint compileShader(GLenum kind, const std::string& source) {
    GLuint shader = gl().CreateShader(kind);
    const GLchar* text = source.c_str();
    gl().ShaderSource(shader, 1, &text, nullptr);
    gl().CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl().GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // Zero-filled and offered one byte short, so the text stays terminated even when the log
        // is cut.
        char message[1024] = {};
        gl().GetShaderInfoLog(shader, sizeof(message) - 1, nullptr, message);
        log("ShaderProgram: the %s shader does not compile: %s",
            kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
        gl().DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram* ShaderProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* program = new ShaderProgram();
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        // Deleted directly, since it has not been handed to the autorelease pool yet.
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool ShaderProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource || !*vertexSource || !*fragmentSource) {
        log("ShaderProgram: a program needs both shader sources");
        return false;
    }
    // Copied, because compilation may come much later and again after a context change, when the
    // caller's buffers may be gone.
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    // The standard slots are entered first; bindAttribLocation can move one of these names or add
    // others.
    _attributeSlots = {{ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION},
                       {ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR},
                       {ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD}};
    return true;
}

ShaderProgram::~ShaderProgram() {
    releaseProgram();
}

void ShaderProgram::bindAttribLocation(const std::string& attributeName, int slot) {
    ENGINE_ASSERT(_programName == 0, "ShaderProgram::bindAttribLocation after the program was linked");
    // A known name has its slot replaced, so a name is not bound twice at link time.
    for (auto& entry : _attributeSlots) {
        if (entry.first == attributeName) {
            entry.second = slot;
            return;
        }
    }
    _attributeSlots.emplace_back(attributeName, slot);
}

bool ShaderProgram::link() {
    _linkRequested = true;
    Renderer* renderer = Renderer::getInstance();
    if (!renderer->isGLReady()) {
        return true;
    }
    return compileAndLink(renderer->getContextGeneration());
}

// Forgets the GL program but keeps sources and uniform values. The GL object is deleted only in
// the context that made it: after a context change the same number may belong to another program.
void ShaderProgram::releaseProgram() {
    if (_programName != 0 && Renderer::getInstance()->isGLReady() &&
        Renderer::getInstance()->getContextGeneration() == _contextGeneration) {
        gl().DeleteProgram(_programName);
    }
    // GL may give a deleted name to a later program. If the record stayed, use() would take that
    // program for the current one and skip the switch.
    if (currentProgram().name == _programName && currentProgram().contextGeneration == _contextGeneration) {
        currentProgram() = CurrentProgram{};
    }
    _programName = 0;
    for (auto& uniform : _uniforms) {
        uniform.located = false;
        uniform.uploaded = false;
        uniform.glLocation = -1;
    }
}

unsigned ShaderProgram::compileAndLinkSources() const {
    GLuint vertexShader = compileShader(GL_VERTEX_SHADER, _vertexSource);
    // The fragment shader is not compiled when the vertex shader has failed, so one failure logs
    // one message.
    GLuint fragmentShader = vertexShader ? compileShader(GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (!vertexShader || !fragmentShader) {
        if (vertexShader) {
            gl().DeleteShader(vertexShader);
        }
        return 0;
    }
    GLuint program = gl().CreateProgram();
    gl().AttachShader(program, vertexShader);
    gl().AttachShader(program, fragmentShader);
    // Attribute bindings take effect only at the next link, so they must be made before
    // LinkProgram.
    for (const auto& [name, slot] : _attributeSlots) {
        gl().BindAttribLocation(program, static_cast<GLuint>(slot), name.c_str());
    }
    gl().LinkProgram(program);
    // The program keeps attached shaders alive; deleting them here means that they go when the
    // program does.
    gl().DeleteShader(vertexShader);
    gl().DeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char message[1024] = {};
        gl().GetProgramInfoLog(program, sizeof(message) - 1, nullptr, message);
        log("ShaderProgram: the program does not link: %s", message);
        gl().DeleteProgram(program);
        return 0;
    }
    return program;
}

// Makes sure of a program for this context generation. It returns at once when one exists, so
// calling it at each draw is cheap.
bool ShaderProgram::compileAndLink(unsigned contextGeneration) {
    if (_programName != 0 && _contextGeneration == contextGeneration) {
        return true;
    }
    // A name from an older context means nothing in this one, so it is dropped without a GL
    // delete. A fresh program holds no uploaded values either, hence the cleared flags.
    _programName = 0;
    _projectionUploaded = false;
    _samplerUploaded = false;
    for (auto& uniform : _uniforms) {
        uniform.located = false;
        uniform.uploaded = false;
    }
    // Sources that failed in this context are not tried again, which would repeat the work and the
    // log at every draw. A new generation gets another attempt. The test must come before
    // _contextGeneration is overwritten.
    if (_failed && _contextGeneration == contextGeneration) {
        return false;
    }
    _contextGeneration = contextGeneration;
    // Assumed failed until a program exists, so the early return below leaves the failure
    // recorded.
    _failed = true;
    // The attribute slots belong to the recipe because a linked binary has them built in: the same
    // sources with other slots make a different program.
    const ProgramBinaryCache::Recipe recipe{&_vertexSource, &_fragmentSource, &_attributeSlots};
    GLuint program = ProgramBinaryCache::load(recipe);
    if (program == 0) {
        program = compileAndLinkSources();
        if (program == 0) {
            return false;
        }
        ProgramBinaryCache::store(recipe, program);
    }
    _programName = program;
    _failed = false;
    _projectionLocation = gl().GetUniformLocation(program, UNIFORM_NAME_PROJECTION);
    _textureLocation = gl().GetUniformLocation(program, UNIFORM_NAME_TEXTURE);
    return true;
}

// The handle is an index into _uniforms, not a GL location. Entries are only ever appended, so a
// handle stays valid across relinks and context changes, and may be asked for before any program
// exists. A name that the shaders lack gets a handle too.
int ShaderProgram::getUniformLocation(const std::string& uniformName) {
    for (std::size_t i = 0; i < _uniforms.size(); ++i) {
        if (_uniforms[i].name == uniformName) {
            return static_cast<int>(i);
        }
    }
    Uniform uniform;
    uniform.name = uniformName;
    _uniforms.push_back(uniform);
    return static_cast<int>(_uniforms.size() - 1);
}

// Keeps a float-based value for the next use() and makes no GL call. The count is in elements, not
// floats: three vec2 values arrive as count 3 with 2 components each, so 6 floats are copied.
void ShaderProgram::store(int location, UniformType type, const float* values, int count,
                          int componentsEach) {
    if (location < 0 || std::size_t(location) >= _uniforms.size() || !values || count <= 0) {
        log("ShaderProgram: uniform value for an unknown location %d ignored", location);
        return;
    }
    Uniform& uniform = _uniforms[std::size_t(location)];
    const std::size_t length = std::size_t(count) * std::size_t(componentsEach);
    // An equal value that GL already holds is not marked for sending again. A value still waiting
    // to be sent is simply overwritten.
    if (uniform.uploaded && uniform.type == type && uniform.count == count &&
        uniform.floats.size() == length && std::equal(values, values + length, uniform.floats.begin())) {
        return;
    }
    uniform.type = type;
    uniform.count = count;
    uniform.floats.assign(values, values + length);
    uniform.ints.clear();
    uniform.uploaded = false;
}

void ShaderProgram::setUniformLocationWith1i(int location, int value) {
    setUniformLocationWith1iv(location, &value, 1);
}

// Integers have their own storage and no comparison with the old value, so each call causes an
// upload at the next use().
void ShaderProgram::setUniformLocationWith1iv(int location, const int* values, int count) {
    if (location < 0 || std::size_t(location) >= _uniforms.size() || !values || count <= 0) {
        log("ShaderProgram: uniform value for an unknown location %d ignored", location);
        return;
    }
    Uniform& uniform = _uniforms[std::size_t(location)];
    uniform.type = UniformType::Int;
    uniform.count = count;
    uniform.ints.assign(values, values + count);
    uniform.floats.clear();
    uniform.uploaded = false;
}

void ShaderProgram::setUniformLocationWith1f(int location, float value) {
    store(location, UniformType::Float, &value, 1, 1);
}

void ShaderProgram::setUniformLocationWith2f(int location, float x, float y) {
    const float values[2] = {x, y};
    store(location, UniformType::Vec2, values, 1, 2);
}

void ShaderProgram::setUniformLocationWith3f(int location, float x, float y, float z) {
    const float values[3] = {x, y, z};
    store(location, UniformType::Vec3, values, 1, 3);
}

void ShaderProgram::setUniformLocationWith4f(int location, float x, float y, float z, float w) {
    const float values[4] = {x, y, z, w};
    store(location, UniformType::Vec4, values, 1, 4);
}

void ShaderProgram::setUniformLocationWith1fv(int location, const float* values, int count) {
    store(location, UniformType::Float, values, count, 1);
}

void ShaderProgram::setUniformLocationWith2fv(int location, const float* values, int count) {
    store(location, UniformType::Vec2, values, count, 2);
}

void ShaderProgram::setUniformLocationWithMatrix4fv(int location, const float* values, int count) {
    store(location, UniformType::Mat4, values, count, 16);
}

// Reads the stored copy, not GL, so it also works without a context. Integers are converted to
// float.
std::vector<float> ShaderProgram::getUniformValues(const std::string& uniformName) const {
    for (const auto& uniform : _uniforms) {
        if (uniform.name == uniformName) {
            if (uniform.type == UniformType::Int) {
                return std::vector<float>(uniform.ints.begin(), uniform.ints.end());
            }
            return uniform.floats;
        }
    }
    return {};
}

// The projection must point to 16 floats. The program is made current first because the glUniform
// calls below act on the current program.
bool ShaderProgram::use(const float* projection, unsigned contextGeneration) {
    if (!compileAndLink(contextGeneration)) {
        return false;
    }
    CurrentProgram& current = currentProgram();
    if (current.name != _programName || current.contextGeneration != contextGeneration) {
        gl().UseProgram(_programName);
        current = CurrentProgram{_programName, contextGeneration};
    }
    // Uniform values live in the GL program and survive switches to other programs, so an
    // unchanged projection need not be sent again.
    if (_projectionLocation >= 0 &&
        (!_projectionUploaded || !std::equal(projection, projection + 16, _uploadedProjection))) {
        gl().UniformMatrix4fv(_projectionLocation, 1, GL_FALSE, projection);
        std::copy(projection, projection + 16, _uploadedProjection);
        _projectionUploaded = true;
    }
    if (_textureLocation >= 0 && !_samplerUploaded) {
        gl().Uniform1i(_textureLocation, 0);
        _samplerUploaded = true;
    }
    for (auto& uniform : _uniforms) {
        // None marks a handle that was asked for but has not been given a value.
        if (uniform.type == UniformType::None || uniform.uploaded) {
            continue;
        }
        // Set before the lookup, so that a uniform the program lacks is passed over in later draws
        // until it is given a new value or the program is rebuilt.
        uniform.uploaded = true;
        if (!uniform.located) {
            uniform.glLocation = gl().GetUniformLocation(_programName, uniform.name.c_str());
            uniform.located = true;
        }
        if (uniform.glLocation < 0) {
            continue;
        }
        const float* values = uniform.floats.data();
        switch (uniform.type) {
        case UniformType::Int:
            gl().Uniform1iv(uniform.glLocation, uniform.count, uniform.ints.data());
            break;
        case UniformType::Float:
            gl().Uniform1fv(uniform.glLocation, uniform.count, values);
            break;
        case UniformType::Vec2:
            gl().Uniform2fv(uniform.glLocation, uniform.count, values);
            break;
        case UniformType::Vec3:
            gl().Uniform3fv(uniform.glLocation, uniform.count, values);
            break;
        case UniformType::Vec4:
            gl().Uniform4fv(uniform.glLocation, uniform.count, values);
            break;
        case UniformType::Mat4:
            // OpenGL ES 2.0 accepts only GL_FALSE for transpose, so callers must supply matrices
            // in column-major order.
            gl().UniformMatrix4fv(uniform.glLocation, uniform.count, GL_FALSE, values);
            break;
        case UniformType::None:
            break;
        }
    }
    return true;
}

} // namespace engine
