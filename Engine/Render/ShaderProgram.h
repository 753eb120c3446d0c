#pragma once

#include "Engine/Base/Ref.h"

#include <string>
#include <vector>

namespace engine {

// A GLSL ES 1.00 program. Sources are kept so that the program compiles on the first draw when it was
// made before a context existed; uniform values are kept on this side and set whenever the program is
// used, so they may be given at any time, with or without a context.
//
// The renderer feeds every program the same way: attributes a_position (slot 0), a_color (slot 1) and
// a_texCoord (slot 2); uniforms u_projection (mat4) and u_texture (sampler, unit 0). The standard vertex
// shader passes the colour and texture coordinate on as the varyings v_color and v_texCoord.
class ShaderProgram : public Ref {
public:
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;
    static const char* const ATTRIBUTE_NAME_POSITION;
    static const char* const ATTRIBUTE_NAME_COLOR;
    static const char* const ATTRIBUTE_NAME_TEX_COORD;
    static const char* const UNIFORM_NAME_PROJECTION;
    static const char* const UNIFORM_NAME_TEXTURE;

    // The standard position-texture-colour vertex shader, and the fragment shaders the renderer draws with.
    static const char* const POSITION_TEXTURE_COLOR_VERT;
    static const char* const POSITION_TEXTURE_COLOR_FRAG;
    static const char* const POSITION_COLOR_FRAG;

    // A new autoreleased program, or null for empty sources.
    static ShaderProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram() override;

    // Only before the program is linked.
    void bindAttribLocation(const std::string& attributeName, int slot);
    // Compiles and links now when a context exists (false when that fails, with the compiler's log);
    // otherwise marks the program for linking at its first use and answers true.
    bool link();
    // Sets the standard uniforms; the renderer also does so at every draw.
    void updateUniforms() {}
    bool isLinked() const { return _linkRequested; }

    // The handle by which a uniform's value is set; the same name always gives the same handle.
    int getUniformLocation(const std::string& uniformName);
    void setUniformLocationWith1i(int location, int value);
    void setUniformLocationWith1iv(int location, const int* values, int count);
    void setUniformLocationWith1f(int location, float value);
    void setUniformLocationWith2f(int location, float x, float y);
    void setUniformLocationWith3f(int location, float x, float y, float z);
    void setUniformLocationWith4f(int location, float x, float y, float z, float w);
    void setUniformLocationWith1fv(int location, const float* values, int count);
    void setUniformLocationWith2fv(int location, const float* values, int count);
    void setUniformLocationWithMatrix4fv(int location, const float* values, int count);

    // For the GLES2 renderer: makes the program current with the projection and its uniform values; GL
    // calls only for what differs from the program's current state. False when it cannot be compiled in
    // this context (logged once).
    bool use(const float* projection, unsigned contextGeneration);

    // For tests: the stored values of a uniform (floats and ints alike), empty when never set.
    std::vector<float> getUniformValues(const std::string& uniformName) const;

private:
    enum class UniformType { None, Int, Float, Vec2, Vec3, Vec4, Mat4 };
    struct Uniform {
        std::string name;
        UniformType type = UniformType::None;
        std::vector<float> floats;
        std::vector<int> ints;
        int count = 0;
        int glLocation = -1;
        bool located = false;
        bool uploaded = false; // the program holds the stored value
    };

    void store(int location, UniformType type, const float* values, int count, int componentsEach);
    bool compileAndLink(unsigned contextGeneration);
    // A new linked program from the sources, or 0 (logged).
    unsigned compileAndLinkSources() const;
    void releaseProgram();

    std::string _vertexSource;
    std::string _fragmentSource;
    std::vector<std::pair<std::string, int>> _attributeSlots;
    std::vector<Uniform> _uniforms;
    bool _linkRequested = false;
    bool _failed = false;
    unsigned _programName = 0;
    unsigned _contextGeneration = 0;
    int _projectionLocation = -1;
    int _textureLocation = -1;
    // What the linked program already holds, so that a draw sends only what changed.
    float _uploadedProjection[16] = {};
    bool _projectionUploaded = false;
    bool _samplerUploaded = false;
};

} // namespace engine
