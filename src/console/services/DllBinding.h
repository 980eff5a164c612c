// Binding a product library as a class: constructing the binding loads the library and
// resolves every function it declares, in declaration order, or throws Win32Exception and
// leaves nothing loaded. Each bound function is then called as a member.
//
//   ORVAN_DLL_NAME(MyDllNameA, "My.dll");
//   ORVAN_EXPORT_NAME(My_Function);                 // declares the tag My_FunctionName
//   class MyDll : public DllHolder<InitialLoader<MyDllNameA, 1, BindingError>> {
//    public:
//     explicit MyDll(const char* folder) : DllHolder(folder) {}
//     InitialFunctor<int(int), My_FunctionName> My_Function{this};
//   };
#pragma once

#include "platform/error.h"
#include "platform/library.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

// An error of the system with its code. Message: "Error: <code>" and, when the system has a
// text for the code, ": <text>".
template <class Text, class Base>
class Win32Exception : public Base {
 public:
  explicit Win32Exception(platform::ErrorCode code) : Base(messageFor(code)), code_(code) {}
  platform::ErrorCode code() const { return code_; }
  Text text() const { return Text(this->what()); }

  static Text messageFor(platform::ErrorCode code) {
    Text message = "Error: " + std::to_string(code);
    const std::string system = platform::errorText(code);
    if (!system.empty()) message += ": " + system;
    return message;
  }

 private:
  platform::ErrorCode code_;
};

using BindingError = Win32Exception<std::string, std::runtime_error>;

class DllFunctorBase;

class DllBase {
 public:
  virtual ~DllBase() = default;
  // The address of the functor's export.
  virtual void* resolve(DllFunctorBase& functor) = 0;
};

class DllFunctorBase {
 public:
  explicit DllFunctorBase(DllBase* owner) : owner_(owner) {}
  virtual ~DllFunctorBase() = default;
  virtual void assign(void* address) = 0;
  virtual const char* name() const = 0;

 protected:
  DllBase* owner_;
};

// Loads NameTag::value from a folder (ending with the separator) or, without one, by bare
// name: first with the library's folder searched for its dependencies, then normally.
template <class NameTag, int Option, class Exception>
class InitialLoader {
 public:
  using ExceptionType = Exception;

  explicit InitialLoader(const char* folder) {
    std::string path;
    if (folder && *folder) {
      if (std::strlen(folder) + std::strlen(NameTag::value) + 1 > 260) throw Exception(platform::kInvalidParameter);
      path = std::string(folder) + NameTag::value;
    } else {
      path = NameTag::value;
    }
    module_ = platform::loadLibrary(path, platform::LoadFlags::AlteredSearchPath);
    if (!module_) module_ = platform::loadLibrary(path, platform::LoadFlags::Standard);
    if (!module_) throw Exception(platform::lastError());
  }

 protected:
  platform::ModuleHandle module_ = nullptr;
};

template <class Loader>
class DllHolder : public DllBase, protected Loader {
 public:
  explicit DllHolder(const char* folder) : Loader(folder) {}
  ~DllHolder() override {
    if (this->module_) platform::freeLibrary(this->module_);
  }
  DllHolder(const DllHolder&) = delete;
  DllHolder& operator=(const DllHolder&) = delete;

  void* resolve(DllFunctorBase& functor) override {
    void* address = platform::resolveSymbol(this->module_, functor.name());
    if (!address) throw typename Loader::ExceptionType(platform::lastError());
    return address;
  }

  platform::ModuleHandle module() const { return this->module_; }
};

template <class Signature, class NameTag>
class InitialFunctor : public DllFunctorBase {
 public:
  explicit InitialFunctor(DllBase* owner) : DllFunctorBase(owner) { assign(owner->resolve(*this)); }

  void assign(void* address) override { function_ = reinterpret_cast<Signature*>(address); }
  const char* name() const override { return NameTag::value; }

  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return function_(std::forward<Args>(args)...);
  }
  Signature* get() const { return function_; }

 private:
  Signature* function_ = nullptr;
};

#define ORVAN_DLL_NAME(tag, file)              \
  struct tag {                                 \
    static constexpr const char* value = file; \
  }
#define ORVAN_EXPORT_NAME(fn)                 \
  struct fn##Name {                           \
    static constexpr const char* value = #fn; \
  }
