#pragma once

#include <string>

#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TObjectAutoRelease.h"

namespace vexlo {

// Every singleton class keeps a static instance pointer and a static TObjectAutoRelease (holding
// null until then). Its constructor, after its bases, calls enter(); its destructor calls leave().
//
//   TSettings::TSettings() { TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TSettings"); }
//   TSettings::~TSettings() { TSingletonGuard::leave(s_instance, s_instanceGuard, this); }
//
// The managers a game subclasses (TRcMgr, TInputMgr, TAudioMgr, TSceneMgr, TSettings, TThemeMgr) share
// one shape on top of that:
//   static bool initSharedInstance();   constructs the class itself and answers its init()
//   static T* getInstance();            the shared instance, made when there is none
//   static T* getExistingInstance();    the shared instance or null, never made
//   protected: template <typename Subclass> static bool initSharedInstanceOf();
// A game's subclass installs itself from its own initSharedInstance() with
// `return initSharedInstanceOf<ThemeMgr>();`; from then on getInstance() never makes a plain base.
class TSingletonGuard {
public:
    // Constructs a T (whose constructor enters it as the shared instance) and answers its init().
    template <typename T>
    static bool constructAndInit() {
        T* object = new T();
        return object->init();
    }

    // Throws a TException* "<className> instance already exists" (code 0) when an instance exists;
    // otherwise records this one and hands it to the guard, which releases it at exit.
    template <typename T>
    static void enter(T*& instance, TObjectAutoRelease& guard, T* self, const char* className) {
        if (instance) {
            throw TException::create((std::string(className) + " instance already exists").c_str(), 0);
        }
        instance = self;
        guard.reset(self);
    }

    // Clears the slot when the instance goes away, so getInstance() never answers a destroyed object
    // and the guard does not release it twice.
    template <typename T>
    static void leave(T*& instance, TObjectAutoRelease& guard, T* self) {
        if (instance == self) {
            instance = nullptr;
            guard.reset(nullptr);
        }
    }
};

} // namespace vexlo
