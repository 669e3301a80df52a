// One owned reference to a COM interface, released when the owner goes.
// Move-only, like the other handle owners of platform/.
#pragma once

#include <utility>

#include "platform/win.h"

#include <objbase.h>

namespace platform {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller holds.
  explicit ComPtr(Interface* pointer) noexcept : pointer_(pointer) {}
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.pointer_, nullptr));
    return *this;
  }
  ~ComPtr() { Reset(); }

  // Adds a reference of its own to a pointer the caller keeps.
  static ComPtr Share(Interface* pointer) noexcept {
    if (pointer) pointer->AddRef();
    return ComPtr(pointer);
  }

  Interface* Get() const noexcept { return pointer_; }
  Interface* operator->() const noexcept { return pointer_; }
  explicit operator bool() const noexcept { return pointer_ != nullptr; }

  // For out-parameters: releases what is held first.
  Interface** Receive() noexcept {
    Reset();
    return &pointer_;
  }
  void Reset(Interface* pointer = nullptr) noexcept {
    if (pointer_) pointer_->Release();
    pointer_ = pointer;
  }

 private:
  Interface* pointer_ = nullptr;
};

// Creates an in-process object of `clsid` and asks it for `Interface`. Needs
// COM on the thread (ComScope). Empty when the object or interface is missing.
template <typename Interface>
ComPtr<Interface> CreateInProcess(const CLSID& clsid, const IID& iid) {
  ComPtr<Interface> object;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid,
                              reinterpret_cast<void**>(object.Receive())))) {
    object.Reset();
  }
  return object;
}

}  // namespace platform
