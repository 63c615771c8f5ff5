// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// A UI Automation core that stands in for Windows' own beside the test that
// loads it: it says that a client listens, and records each notification
// raised, with its provider, for the test to read. Qt's windows platform
// plugin reaches UI Automation through these six functions, which it looks up
// by name in the library "uiautomationcore". Wine's own (Wine 8) has no
// notifications at all.

#include <windows.h>

#include <string>
#include <vector>

namespace {

struct Notification {
  IUnknown* provider;
  int kind;
  int processing;
  std::wstring text;
};

std::vector<Notification>& Recorded() {
  static std::vector<Notification> recorded;
  return recorded;
}

}  // namespace

// What Qt looks up, by name and without C++'s decoration of names.
#define EXPORT extern "C" __declspec(dllexport)

EXPORT BOOL WINAPI UiaClientsAreListening() { return TRUE; }

EXPORT LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, IUnknown*) { return 0; }

EXPORT HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IUnknown** provider) {
  *provider = nullptr;
  return E_NOTIMPL;
}

EXPORT HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IUnknown*, int, VARIANT, VARIANT) {
  return S_OK;
}

EXPORT HRESULT WINAPI UiaRaiseAutomationEvent(IUnknown*, int) { return S_OK; }

EXPORT HRESULT WINAPI UiaRaiseNotificationEvent(IUnknown* from, int kind, int how, BSTR s, BSTR) {
  if (from) from->AddRef();
  Recorded().push_back({from, kind, how, s ? std::wstring(s) : std::wstring()});
  return S_OK;
}

// The notification at index, oldest first, or null past the last; its
// provider stays the recorder's.
EXPORT const wchar_t* RecordedNotification(int index, IUnknown** from, int* kind, int* how) {
  if (index < 0 || index >= static_cast<int>(Recorded().size())) return nullptr;
  const Notification& notification = Recorded()[static_cast<std::size_t>(index)];
  *from = notification.provider;
  *kind = notification.kind;
  *how = notification.processing;
  return notification.text.c_str();
}
