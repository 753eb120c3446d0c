#pragma once

#include <memory>

#include "Engine/Platform/Bridge/JavaValue.h"

namespace engine {

class JavaClass;
class JavaStaticMethod;

// What a reference refers to: a string or array value, or a class.
struct JavaObject {
    JavaValue value;                            // a string, byte array or int array
    std::shared_ptr<const JavaClass> javaClass; // set for a class object
};

enum class JavaReferenceScope { Local, Global };

// A reference to a Java object. A local reference belongs to the environment of the thread that made
// it and lives until deleted or until that thread detaches; a global one is valid on every thread
// until deleted. Null is the Java null. Only JavaEnv makes, checks and deletes references: a reference
// it did not make, or one already deleted, is refused without being read.
class JavaObjectHandle {
public:
    JavaObjectHandle(std::shared_ptr<JavaObject> object, JavaReferenceScope scope)
        : _object(std::move(object)), _scope(scope) {}
    virtual ~JavaObjectHandle() = default;
    JavaObjectHandle(const JavaObjectHandle&) = delete;
    JavaObjectHandle& operator=(const JavaObjectHandle&) = delete;

private:
    friend class JavaEnv;
    friend class JavaVirtualMachine;

    std::shared_ptr<JavaObject> _object;
    JavaReferenceScope _scope;
};

class JavaClassHandle : public JavaObjectHandle {
public:
    using JavaObjectHandle::JavaObjectHandle;
};
class JavaStringHandle : public JavaObjectHandle {
public:
    using JavaObjectHandle::JavaObjectHandle;
};
class JavaArrayHandle : public JavaObjectHandle {
public:
    using JavaObjectHandle::JavaObjectHandle;
};
class JavaByteArrayHandle : public JavaArrayHandle {
public:
    using JavaArrayHandle::JavaArrayHandle;
};
class JavaIntArrayHandle : public JavaArrayHandle {
public:
    using JavaArrayHandle::JavaArrayHandle;
};

using JavaObjectRef = JavaObjectHandle*;
using JavaClassRef = JavaClassHandle*;
using JavaStringRef = JavaStringHandle*;
using JavaArrayRef = JavaArrayHandle*;
using JavaByteArrayRef = JavaByteArrayHandle*;
using JavaIntArrayRef = JavaIntArrayHandle*;

// A static method's identifier: valid for the rest of the process, also after the method was removed
// (a call through it then gives the default result).
using JavaMethodID = const JavaStaticMethod*;

} // namespace engine
