#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Platform/Bridge/JavaSignature.h"
#include "Engine/Platform/Bridge/JavaValue.h"

namespace engine {

// The C++ body of a Java static method. It gets the arguments in signature order (arrays may be
// changed in place, as Java passes them by reference) and returns a value of the declared kind.
// A thrown exception is the Java side's failure: the bridge catches it and gives the default result.
using JavaStaticMethodFunction = std::function<JavaValue(JavaValues& arguments)>;

class JavaClass;

class JavaStaticMethod {
public:
    const std::string& getName() const { return _name; }
    const JavaSignature& getSignature() const { return _signature; }
    const JavaClass& getOwner() const { return *_owner; }
    // A method that was removed or replaced after its identifier was taken.
    bool isRemoved() const { return _removed.load(std::memory_order_acquire); }
    JavaValue invoke(JavaValues& arguments) const { return _function(arguments); }

private:
    friend class JavaClassRegistry;
    JavaStaticMethod(const JavaClass* owner, std::string name, JavaSignature signature,
                     JavaStaticMethodFunction function)
        : _owner(owner), _name(std::move(name)), _signature(std::move(signature)),
          _function(std::move(function)) {}

    const JavaClass* _owner; // the class that holds this method; outlives it
    std::string _name;
    JavaSignature _signature;
    JavaStaticMethodFunction _function;
    std::atomic<bool> _removed{false};
};

class JavaClass {
public:
    const std::string& getPath() const { return _path; }
    bool isRemoved() const { return _removed.load(std::memory_order_acquire); }

private:
    friend class JavaClassRegistry;
    explicit JavaClass(std::string path) : _path(std::move(path)) {}

    std::string _path;
    std::atomic<bool> _removed{false};
    // Guarded by the registry's mutex; keyed by name and signature text.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<JavaStaticMethod>, std::less<>> _methods;
};

// The classes of the Java side: the Host registers its C++ implementations at start-up, tests register
// recording fakes or remove a class or method to see the "missing" paths. Thread-safe.
//
// Method identifiers are plain pointers, so a removed or replaced method is kept alive (marked removed)
// for the rest of the process: a stale identifier is never a dangling one.
class JavaClassRegistry {
public:
    static JavaClassRegistry& getInstance();

    // Registers or replaces a static method, creating its class on first use. Refused, with an
    // assertion, for a signature the bridge does not carry or an empty function.
    bool registerStaticMethod(std::string_view classPath, std::string_view name, std::string_view signature,
                              JavaStaticMethodFunction function);
    // A class without methods (it is found, every method lookup on it fails).
    void registerClass(std::string_view classPath);
    bool removeClass(std::string_view classPath);
    bool removeStaticMethod(std::string_view classPath, std::string_view name, std::string_view signature);
    void removeAllClasses();

    bool hasClass(std::string_view classPath) const;

    // Changes with every registration or removal; cached method identifiers are taken again after it
    // moved, which makes the cache exact for a fixed set of classes (as a real VM has).
    std::uint64_t getGeneration() const { return _generation.load(std::memory_order_acquire); }

    // Lookups made so far, so that tests can tell a cached identifier from a fresh lookup.
    std::uint64_t getClassLookupCount() const { return _classLookups.load(std::memory_order_relaxed); }
    std::uint64_t getMethodLookupCount() const { return _methodLookups.load(std::memory_order_relaxed); }

    // For the environment: null when missing.
    std::shared_ptr<const JavaClass> findClass(std::string_view classPath);
    const JavaStaticMethod* findStaticMethod(const JavaClass& owner, std::string_view name,
                                             std::string_view signature);

    JavaClassRegistry(const JavaClassRegistry&) = delete;
    JavaClassRegistry& operator=(const JavaClassRegistry&) = delete;

private:
    JavaClassRegistry() = default;

    void retireMethodLocked(std::shared_ptr<JavaStaticMethod> method);
    void retireClassLocked(std::shared_ptr<JavaClass> javaClass);
    void bumpGeneration() { _generation.fetch_add(1, std::memory_order_acq_rel); }

    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<JavaClass>, std::less<>> _classes;
    std::vector<std::shared_ptr<const JavaClass>> _retiredClasses;
    std::vector<std::shared_ptr<const JavaStaticMethod>> _retiredMethods;
    std::atomic<std::uint64_t> _generation{1};
    std::atomic<std::uint64_t> _classLookups{0};
    std::atomic<std::uint64_t> _methodLookups{0};
};

} // namespace engine
