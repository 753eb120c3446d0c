#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/Bridge/JavaSignature.h"

namespace testing_support {

// A Java-side class made of recording methods: every call is noted as "<method>" in the journal it is
// given, with its arguments kept, and answers the value set for the method (the kind's default when none
// is set). Removed from the bridge's registry when the object goes away.
class RecordingJavaClass {
public:
    struct Call {
        std::string method;
        engine::JavaValues arguments;
    };

    RecordingJavaClass(std::string classPath, std::vector<std::string>& journal,
                       std::string journalPrefix = {})
        : _classPath(std::move(classPath)), _journal(journal), _prefix(std::move(journalPrefix)) {}
    ~RecordingJavaClass() { engine::JavaClassRegistry::getInstance().removeClass(_classPath); }
    RecordingJavaClass(const RecordingJavaClass&) = delete;
    RecordingJavaClass& operator=(const RecordingJavaClass&) = delete;

    void add(const std::string& method, const std::string& signature) {
        const engine::JavaKind returnKind = returnKindOf(signature);
        engine::JavaClassRegistry::getInstance().registerStaticMethod(
            _classPath, method, signature, [this, method, returnKind](engine::JavaValues& arguments) {
                _journal.push_back(_prefix + method);
                calls.push_back({method, arguments});
                auto answer = answers.find(method);
                return answer != answers.end() ? answer->second : engine::JavaValue::defaultOf(returnKind);
            });
    }
    void remove(const std::string& method, const std::string& signature) {
        engine::JavaClassRegistry::getInstance().removeStaticMethod(_classPath, method, signature);
    }

    std::vector<Call> calls;
    std::map<std::string, engine::JavaValue> answers;

private:
    static engine::JavaKind returnKindOf(const std::string& signature) {
        auto parsed = engine::JavaSignature::parse(signature);
        return parsed ? parsed->getReturnKind() : engine::JavaKind::Void;
    }

    std::string _classPath;
    std::vector<std::string>& _journal;
    std::string _prefix;
};

} // namespace testing_support
