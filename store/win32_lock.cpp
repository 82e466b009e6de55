#include "store/win32_lock.h"

#include <sddl.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace kelvaro::store::detail {

namespace {

// How long a scope waits for another program's scope to end. Scopes hold no dialog, so
// only a program stopped in the middle of one (a debugger) makes it wait this long.
constexpr DWORD kLockWaitMs = 10000;

// Seen by every session; a backslash after it would name a folder of the namespace.
constexpr std::wstring_view kEverySession = L"Global\\";

}  // namespace

// One mutex for every session of the machine, as the key is the machine's; a private
// store has its own.
std::wstring LockName(const std::wstring& privateBase) {
  std::wstring name = std::wstring(kEverySession) + L"Kelvaro settings";
  if (!privateBase.empty()) name += L" " + privateBase;
  std::replace(name.begin() + kEverySession.size(), name.end(), L'\\', L'/');
  return name;
}

StoreLock::StoreLock(std::wstring privateBase, Findings& findings)
    : name_(LockName(privateBase)), findings_(findings) {}

StoreLock::~StoreLock() {
  Unlock();
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

void StoreLock::Lock() {
  if (mutex_ == nullptr) {
    // Everyone may wait for it and release it: the other program may run as another user.
    PSECURITY_DESCRIPTOR sd = nullptr;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, FALSE};
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x00100001;;;WD)", SDDL_REVISION_1, &sd,
                                                             nullptr)) {
      sa.lpSecurityDescriptor = sd;
    }
    mutex_ = CreateMutexW(&sa, FALSE, name_.c_str());
    LocalFree(sd);
    if (mutex_ == nullptr) mutex_ = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name_.c_str());
    if (mutex_ == nullptr) {
      findings_.Note("lock", "cannot lock the settings against the other program (" +
                                 Describe(static_cast<LONG>(GetLastError())) + "); going on without");
      return;
    }
  }
  // An abandoned mutex is ours all the same; its owner's leftover record is applied
  // before anything is read.
  const DWORD waited = WaitForSingleObject(mutex_, kLockWaitMs);
  locked_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  if (!locked_) {
    findings_.Note("lock", "another program held the settings for " + std::to_string(kLockWaitMs / 1000) +
                               " s; going on without waiting for it");
  }
}

void StoreLock::Unlock() {
  if (locked_) ReleaseMutex(mutex_);
  locked_ = false;
}

}  // namespace kelvaro::store::detail
