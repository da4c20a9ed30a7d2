#ifndef ZELMO_SINGLETON_H
#define ZELMO_SINGLETON_H

#include "Platform.h"

// Base of every engine service: one object per class T, reachable through GetInstance while
// it exists. A second instance, a use before creation or the destruction of nothing is a
// fatal error. Without an OS object those reports are skipped and the operation goes on: a
// second instance then takes the place of the first.
//
//   class Audio : public Singleton<Audio> { ... };
template <class T>
class Singleton {
 public:
  Singleton() {
    if (instance) {
      Platform::ReportFatalError("Attempt to create multiple instances of a singleton system.",
                                 "Singleton", 16);
    }
    instance = this;
  }

  virtual ~Singleton() {
    if (!instance) {
      Platform::ReportFatalError(
          "Attempt to destroy singleton instance when it has not been created.", "Singleton", 30);
    }
    instance = nullptr;
  }

  static void Create() {
    if (instance) {
      Platform::ReportFatalError("Attempt to create multiple instances of a singleton system.",
                                 "Singleton", 43);
    }
    new T();
  }

  static void Destroy() {
    if (instance) {
      delete static_cast<T*>(instance);
    } else {
      Platform::ReportFatalError(
          "Attempt to destroy singleton instance when it has not been created.", "Singleton", 57);
    }
    instance = nullptr;
  }

  // The instance; a fatal error and null when there is none.
  static T* GetInstance() {
    if (!instance) {
      Platform::ReportFatalError("Attempt to access a singleton instance before it's been created.",
                                 "Singleton", 72);
      return nullptr;
    }
    return static_cast<T*>(instance);
  }

  // The instance or null, without a report, for callers that test for a missing service.
  static T* GetInstanceIfCreated() { return static_cast<T*>(instance); }

 private:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  static Singleton* instance;
};

template <class T>
Singleton<T>* Singleton<T>::instance = nullptr;

#endif
