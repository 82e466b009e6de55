#pragma once

// The lock that keeps one program's scope from running beside another's on the same
// store: a mutex shared by every session of the machine.

#include <string>

#include "store/win32_access.h"

namespace kelvaro::store::detail {

class StoreLock {
 public:
  // `privateBase` as Win32Keys takes it: a private store has a lock of its own.
  StoreLock(std::wstring privateBase, Findings& findings);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Waits for the other program's scope to end, or goes on without the lock after a
  // while (said once in the log).
  void Lock();
  void Unlock();

 private:
  std::wstring name_;
  Findings& findings_;
  HANDLE mutex_ = nullptr;
  bool locked_ = false;
};

// The mutex's name for a store.
std::wstring LockName(const std::wstring& privateBase);

}  // namespace kelvaro::store::detail
