// A stand-in for a running program: a top-level window that ends its process
// when it is closed, or after 60 seconds. Tests copy it under a browser's
// executable name ("chrome.exe") and start it.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"MurvaneIdleWindow";
  RegisterClassW(&windowClass);
  CreateWindowW(L"MurvaneIdleWindow", L"Idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                nullptr, nullptr, instance, nullptr);
  SetTimer(nullptr, 0, 60000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageW(&message);
  }
  return 0;
}
