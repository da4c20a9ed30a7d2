/*
 * Owns the main window and turns its messages into platform events, and shows the assert and fatal
 * error boxes. Update drives a frame: listeners are updated first, then the thread sleeps, then
 * PumpMessages dispatches what has arrived, so input from this pump is there for the next update.
 * WindowProc finds the object through the window's user data and hands over to HandleMessage,
 * which records focus and the exit request for later queries.
 */
#include "Platform_Win32_OS.h"

#include <mmsystem.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform.h"
#include "Platform_Win32_Text.h"

namespace {

const char kDefaultTitle[] = "Zelmo Game Engine";
const char kClassName[] = "Zelmo";
const char kFrameLine[] = "******************************************";

// The virtual key of the last key-down seen while focused; WM_CHAR pairs each character
// with it.
int g_lastKeyDown = 0;

// vsnprintf into a 4096-character buffer, always terminated.
void FormatText(char* buffer, size_t size, const char* format, va_list arguments) {
  if (!format) {
    buffer[0] = 0;
    return;
  }
  std::vsnprintf(buffer, size, format, arguments);
  buffer[size - 1] = 0;
}

// Gives the reports a variable argument list over FormatText, which takes a va_list.
void FormatTextArguments(char* buffer, size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatText(buffer, size, format, arguments);
  va_end(arguments);
}

// A null pointer for %s is undefined in the printf family, so the reports pass their texts through
// here.
const char* TextOrEmpty(const char* text) {
  return text ? text : "";
}

// The frame the reports write around their text in the debugger output.
void WriteFramedReport(const char* text) {
  char line[64];
  std::snprintf(line, sizeof(line), "\n%s\n", kFrameLine);
  OutputDebugStringA(line);
  OutputDebugStringA(text);
  std::snprintf(line, sizeof(line), "%s\n\n", kFrameLine);
  OutputDebugStringA(line);
}

}  // namespace

Platform_Win32_OS::Platform_Win32_OS(const char* commandLineText, HINSTANCE instance)
    : spareText(nullptr),
      executablePath(nullptr),
      commandLine(nullptr),
      window(nullptr),
      focus(false),
      currentCursor(nullptr),
      exitRequested(false),
      reportedFocus(false) {
  Platform::AddEventListener(this);

  commandLine = Platform_Win32_CopyText(commandLineText);

  char moduleName[MAX_PATH + 1];
  // A failed call returns 0, which makes the name empty and so the path too. The buffer has one
  // character more than the size passed, so the terminator fits even at length MAX_PATH.
  DWORD length = GetModuleFileNameA(nullptr, moduleName, MAX_PATH);
  if (length > MAX_PATH) {
    length = MAX_PATH;
  }
  moduleName[length] = 0;
  // Keeps the directory without its last backslash: "C:\Games\a.exe" becomes "C:\Games".
  char* lastBackslash = std::strrchr(moduleName, '\\');
  if (lastBackslash) {
    *lastBackslash = 0;
  } else {
    moduleName[0] = 0;
  }
  executablePath = Platform_Win32_CopyText(moduleName);

  if (!RegisterWindowClass(instance, kClassName)) {
    MessageBoxA(nullptr, "Failed to register window class.", "Error", MB_ICONERROR);
  }
  window = CreateMainWindow(instance, kClassName, kDefaultTitle);

  // From here on messages reach HandleMessage; those sent during creation found no object and got
  // the default handling.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  currentCursor = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(currentCursor);

  // Asks for a 1 ms system timer, which makes Sleep keep closer to its time. The destructor must
  // give it back with the same value.
  timeBeginPeriod(1);
}

Platform_Win32_OS::~Platform_Win32_OS() {
  timeEndPeriod(1);
  Platform::RemoveEventListener(this);
  // Messages that still reach the window (it is not destroyed) find no object any more.
  if (window) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  }
  SystemSeam::Free(spareText);
  SystemSeam::Free(executablePath);
  SystemSeam::Free(commandLine);
}

void Platform_Win32_OS::SetWindowTitle(const char* title) {
  // A null title brings back the default one.
  SetWindowTextA(window, title ? title : kDefaultTitle);
}

const char* Platform_Win32_OS::GetCommandLine() {
  return commandLine;
}

const char* Platform_Win32_OS::GetExecutablePath() {
  return executablePath ? executablePath : "";
}

bool Platform_Win32_OS::HasFocus() {
  return focus;
}

void Platform_Win32_OS::Update() {
  Platform::SendUpdate();
  // An inactive game idles at about 60 frames a second or fewer.
  Sleep(focus ? 0 : 16);
  PumpMessages();
}

void Platform_Win32_OS::LeaveExclusiveDisplay() {
  // The reports may come before the screen or the auxiliary object is registered, so each is
  // looked up and tested on its own.
  if (Platform_Screen* screen = Platform::GetScreen()) {
    screen->SetFullscreen(false);
  }
  if (Platform_Auxiliary* auxiliary = Platform::GetAuxiliary2()) {
    auxiliary->SetExclusiveMode(false);
  }
}

void Platform_Win32_OS::ReportAssert(const char* expression, const char* message, const char* file,
                                     int line) {
  LeaveExclusiveDisplay();
  char text[4096];
  FormatTextArguments(text, sizeof(text), "ASSERTION FAILED!\n\n%s\n\nExpression: %s\n\n%s(%d)\n",
                      TextOrEmpty(message), TextOrEmpty(expression), TextOrEmpty(file), line);
  WriteFramedReport(text);
  // The box runs its own message loop, so window messages can still be handled, and events sent,
  // while it is open.
  int answer = MessageBoxA(nullptr, text, "Zelmo Assert", MB_ABORTRETRYIGNORE | MB_ICONWARNING);
  if (answer == IDABORT) {
    std::exit(3);
  }
  // Without a debugger a break would end the program as an unhandled exception, so Retry then acts
  // like Ignore.
  if (answer == IDRETRY && IsDebuggerPresent()) {
    DebugBreak();
  }
}

void Platform_Win32_OS::OutputDebugText(const char* format, ...) {
  char text[4096];
  va_list arguments;
  va_start(arguments, format);
  FormatText(text, sizeof(text), format, arguments);
  va_end(arguments);
  OutputDebugStringA(text);
}

void Platform_Win32_OS::ReportFatalError(const char* message, const char* file, int line) {
  LeaveExclusiveDisplay();
  char text[4096];
  FormatTextArguments(text, sizeof(text),
                      "FATAL ERROR!\n\n%s\n\nIt is not possible to recover from this error. The "
                      "program will now terminate.\n\n%s(%d)\n",
                      TextOrEmpty(message), TextOrEmpty(file), line);
  WriteFramedReport(text);
  // Read once, so that the buttons offered and the test of the answer agree even if a debugger
  // comes or goes while the box is open.
  bool debugger = IsDebuggerPresent() != FALSE;
  UINT type = (debugger ? MB_OKCANCEL : MB_OK) | MB_ICONERROR;
  int answer = MessageBoxA(nullptr, text, "Zelmo Fatal Error", type);
  if (debugger && answer == IDCANCEL) {
    DebugBreak();
    return;
  }
  // Also when the box could not be shown: the error stays unrecoverable.
  std::exit(3);
}

bool Platform_Win32_OS::ExitRequested() {
  return exitRequested;
}

void Platform_Win32_OS::OnEvent(const char* eventName, void* data) {
  if (eventName && lstrcmpiA(eventName, "SetCursor") == 0) {
    // Kept as well as shown, because Windows asks for the pointer again with WM_SETCURSOR as the
    // mouse moves.
    currentCursor = static_cast<HCURSOR>(data);
    SetCursor(currentCursor);
  }
}

bool Platform_Win32_OS::RegisterWindowClass(HINSTANCE instance, const char* className) {
  WNDCLASSA windowClass;
  std::memset(&windowClass, 0, sizeof(windowClass));
  windowClass.style = CS_GLOBALCLASS | CS_BYTEALIGNCLIENT;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hIcon = nullptr;
  // Black fills the client area until something is drawn there.
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = className;
  return RegisterClassA(&windowClass) != 0;
}

HWND Platform_Win32_OS::CreateMainWindow(HINSTANCE instance, const char* className,
                                         const char* title) {
  // The size is that of the whole window, so the client area is smaller by the frame and the title
  // bar.
  return CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr,
                         instance, nullptr);
}

HWND Platform_Win32_OS::GetWindowHandle() {
  return window;
}

void Platform_Win32_OS::PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Posts the WM_CHAR for a key-down to the queue, where a later turn of this loop picks it up.
    // The key-down is dispatched first, so g_lastKeyDown already holds the key when its character
    // arrives.
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // Compared with the state last reported rather than the one at the start of this pump:
  // activation also happens inside calls such as ShowWindow between two pumps, and the
  // listeners must still hear of it.
  if (focus != reportedFocus) {
    // Stored before the event goes out: a listener that pumps messages itself does not report the
    // same change twice.
    reportedFocus = focus;
    Platform::SendEvent(focus ? "OnGainFocus" : "OnLoseFocus", nullptr);
  }
}

LRESULT CALLBACK Platform_Win32_OS::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  Platform_Win32_OS* os =
      reinterpret_cast<Platform_Win32_OS*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!os) {
    // The messages sent while the window is being made, and any after the object is gone.
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return os->HandleMessage(hwnd, message, wParam, lParam);
}

LRESULT Platform_Win32_OS::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // Size changes without focus send no event.
      if (focus) {
        if (wParam == SIZE_MINIMIZED) {
          Platform::SendEvent("OnMinimize", nullptr);
        } else if (wParam != SIZE_MAXSHOW && wParam != SIZE_MAXHIDE) {
          // The low word is the width and the high word the height: 0x00C80140 gives 320 and 200.
          // The array lives on the stack, so listeners must copy the values during the event. The
          // two excluded codes concern some other window being maximised or restored.
          int size[2] = {LOWORD(lParam), HIWORD(lParam)};
          Platform::SendEvent("OnWmSize", size);
        }
      }
      break;
    case WM_CLOSE:
      // Returning 0 keeps the default handling from destroying the window, so the handle stays
      // valid until the game ends.
      exitRequested = true;
      return 0;
    case WM_ACTIVATEAPP:
      // Records the state and sends nothing; PumpMessages tells the listeners once the queue is
      // empty, so a loss and a gain within one pump cancel out.
      focus = wParam != 0;
      return 0;
    case WM_SETCURSOR:
      // The low word tells which part of the window the pointer is over.
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(currentCursor);
      }
      return 0;
    case WM_KEYDOWN:
      if (focus) {
        g_lastKeyDown = static_cast<int>(wParam);
      }
      return 0;
    case WM_KEYUP: {
      int key = static_cast<int>(wParam);
      // Sent without a focus test, unlike the key-down and character cases, so a key let go after
      // focus was lost can still be released in the keyboard's table.
      Platform::SendEvent("OnWmKeyUp", &key);
      return 0;
    }
    case WM_CHAR:
      if (focus) {
        // Typing a lower-case a gives {97, 65}: the character code and the virtual key. Held keys
        // repeat the character with the same key.
        int character[2] = {static_cast<int>(wParam), g_lastKeyDown};
        Platform::SendEvent("OnWmChar", character);
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Alt combinations, Alt+F4 and F10 never reach the system.
      return 0;
    case WM_SYSCOMMAND:
      if (wParam == SC_RESTORE) {
        // The break then leads to the default handling, which does the restoring, so listeners
        // hear of it beforehand.
        Platform::SendEvent("OnRestore", nullptr);
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
