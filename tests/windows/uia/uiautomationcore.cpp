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

extern "C" {

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening() { return TRUE; }

__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, IUnknown*) {
  return 0;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IUnknown** provider) {
  *provider = nullptr;
  return E_NOTIMPL;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseAutomationPropertyChangedEvent(IUnknown*, int, VARIANT, VARIANT) {
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(IUnknown*, int) { return S_OK; }

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IUnknown* provider, int kind, int processing, BSTR text, BSTR) {
  if (provider) provider->AddRef();
  Recorded().push_back({provider, kind, processing, text ? std::wstring(text) : std::wstring()});
  return S_OK;
}

// The notification at index, oldest first, or null past the last; its
// provider stays the recorder's.
__declspec(dllexport) const wchar_t* RecordedNotification(int index, IUnknown** provider, int* kind,
                                                          int* processing) {
  if (index < 0 || index >= static_cast<int>(Recorded().size())) return nullptr;
  const Notification& notification = Recorded()[static_cast<std::size_t>(index)];
  *provider = notification.provider;
  *kind = notification.kind;
  *processing = notification.processing;
  return notification.text.c_str();
}

}  // extern "C"
