/*
 * Keeps a table from class path to class, and in each class from name and signature to method, all
 * under one mutex. What is removed or replaced is marked and moved into the retired lists instead
 * of being destroyed, because references and method identifiers may still point to it. Changes to
 * the table raise the generation while the lock is held, which is how JavaCachedMethod learns that
 * its identifier may be out of date.
 */
#include "Engine/Platform/Bridge/JavaClassRegistry.h"

#include "Engine/Base/Log.h"

namespace engine {

JavaClassRegistry& JavaClassRegistry::getInstance() {
    // Never destroyed: global references and cached identifiers may be used by static destructors.
    static JavaClassRegistry* instance = new JavaClassRegistry();
    return *instance;
}

// Methods are told apart by name and signature text together, so f(I)V and f(J)V live side by side
// and only an equal pair replaces. Bad input is refused before the lock is taken and creates no
// class.
bool JavaClassRegistry::registerStaticMethod(std::string_view classPath, std::string_view name,
                                             std::string_view signature, JavaStaticMethodFunction function) {
    std::optional<JavaSignature> parsed = JavaSignature::parse(signature);
    ENGINE_ASSERT(parsed.has_value(), "a Java static method needs a signature of the carried kinds");
    ENGINE_ASSERT(static_cast<bool>(function), "a Java static method needs a function");
    ENGINE_ASSERT(!classPath.empty() && !name.empty(), "a Java static method needs a class path and a name");
    if (!parsed || !function || classPath.empty() || name.empty()) {
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    auto classIt = _classes.find(classPath);
    if (classIt == _classes.end()) {
        classIt = _classes
                      .emplace(std::string(classPath),
                               std::shared_ptr<JavaClass>(new JavaClass(std::string(classPath))))
                      .first;
    }
    JavaClass& owner = *classIt->second;
    auto key = std::make_pair(std::string(name), std::string(signature));
    auto methodIt = owner._methods.find(key);
    if (methodIt != owner._methods.end()) {
        // The old method may still be in use through its identifier, so it is retired rather than
        // overwritten.
        retireMethodLocked(std::move(methodIt->second));
        owner._methods.erase(methodIt);
    }
    // The owner pointer stays good because the class is held by a shared pointer: changes to the
    // map do not move it.
    owner._methods.emplace(std::move(key),
                           std::shared_ptr<JavaStaticMethod>(new JavaStaticMethod(
                               &owner, std::string(name), std::move(*parsed), std::move(function))));
    bumpGeneration();
    return true;
}

void JavaClassRegistry::registerClass(std::string_view classPath) {
    ENGINE_ASSERT(!classPath.empty(), "a Java class needs a path");
    if (classPath.empty()) {
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // A class that exists keeps its methods, and the generation stays as it was.
    if (_classes.find(classPath) == _classes.end()) {
        _classes.emplace(std::string(classPath),
                         std::shared_ptr<JavaClass>(new JavaClass(std::string(classPath))));
        bumpGeneration();
    }
}

bool JavaClassRegistry::removeClass(std::string_view classPath) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _classes.find(classPath);
    if (it == _classes.end()) {
        return false;
    }
    // Registering this path again later makes a new class object; references to the old one stay
    // with the old one.
    retireClassLocked(std::move(it->second));
    _classes.erase(it);
    bumpGeneration();
    return true;
}

bool JavaClassRegistry::removeStaticMethod(std::string_view classPath, std::string_view name,
                                           std::string_view signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto classIt = _classes.find(classPath);
    if (classIt == _classes.end()) {
        return false;
    }
    JavaClass& owner = *classIt->second;
    auto methodIt = owner._methods.find(std::make_pair(std::string(name), std::string(signature)));
    if (methodIt == owner._methods.end()) {
        return false;
    }
    // The class remains even when this was its last method, so it is still found while the method
    // lookup fails.
    retireMethodLocked(std::move(methodIt->second));
    owner._methods.erase(methodIt);
    bumpGeneration();
    return true;
}

void JavaClassRegistry::removeAllClasses() {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& [path, javaClass] : _classes) {
        retireClassLocked(std::move(javaClass));
    }
    _classes.clear();
    bumpGeneration();
}

bool JavaClassRegistry::hasClass(std::string_view classPath) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _classes.find(classPath) != _classes.end();
}

std::shared_ptr<const JavaClass> JavaClassRegistry::findClass(std::string_view classPath) {
    // Counted before the search, so misses count as well.
    _classLookups.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _classes.find(classPath);
    if (it == _classes.end()) {
        return nullptr;
    }
    return it->second;
}

const JavaStaticMethod* JavaClassRegistry::findStaticMethod(const JavaClass& owner, std::string_view name,
                                                            std::string_view signature) {
    _methodLookups.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(_mutex);
    // A removed class still holds its methods, so without this test an old class reference would
    // go on finding them.
    if (owner.isRemoved()) {
        return nullptr;
    }
    auto it = owner._methods.find(std::make_pair(std::string(name), std::string(signature)));
    if (it == owner._methods.end()) {
        return nullptr;
    }
    return it->second.get();
}

// The caller holds _mutex, which guards the retired list. The flag is atomic because
// JavaEnv::call() reads it without that lock.
void JavaClassRegistry::retireMethodLocked(std::shared_ptr<JavaStaticMethod> method) {
    method->_removed.store(true, std::memory_order_release);
    _retiredMethods.push_back(std::move(method));
}

void JavaClassRegistry::retireClassLocked(std::shared_ptr<JavaClass> javaClass) {
    javaClass->_removed.store(true, std::memory_order_release);
    // Marked one by one, since a call asks the method and not its class whether it was removed.
    for (auto& [key, method] : javaClass->_methods) {
        method->_removed.store(true, std::memory_order_release);
    }
    // The methods stay in the class, which stays alive, so their identifiers remain valid.
    _retiredClasses.push_back(std::move(javaClass));
}

} // namespace engine
