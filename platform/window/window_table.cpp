// The window table and the class table.
#include "platform/window/window_table.h"

#include "platform/core/handles.h"
#include "platform/core/procs.h"
#include "platform/window/system.h"

#include <strings.h>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <list>

namespace platform {
namespace {

// TagWidget writes this property and WindowFromWidget reads it; both must use the same name, or
// widgets no longer map to their windows.
constexpr const char* kHandleProperty = "orvaneHwnd";

// The records are held by unique_ptr, so a Window keeps its address when the vector grows or loses
// an entry; the handle table and callers hold plain pointers to it.
std::vector<std::unique_ptr<Window>>& Records() {
    static std::vector<std::unique_ptr<Window>> records;
    return records;
}

// std::list keeps the records where they are, so pointers into them stay valid.
std::list<WindowClassRecord>& Classes() {
    static std::list<WindowClassRecord> classes;
    return classes;
}

// Created on first use, so SystemStartup objects constructed before main can add hooks whatever
// order the units are initialised in.
std::vector<void (*)()>& PendingHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

// A name in the low 64K is a number and not an address, so it must not be read as a string. Null
// counts as a number too.
bool IsIntegerName(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }

std::string ClassNameText(LPCSTR name) {
    if (!name) return {};
    // The number 5 passed as a name becomes the text "#5", so both kinds of name share one lookup.
    if (IsIntegerName(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return name;
}

WindowClassRecord* FindClass(const std::string& name) {
    for (auto& cls : Classes())
        if (strcasecmp(cls.name.c_str(), name.c_str()) == 0) return &cls;
    return nullptr;
}

// Points the WNDCLASS at strings owned by the record, because the caller's strings may not outlive
// RegisterClass. It must run after name and menuName have their final values; a numeric menu name
// is kept as it is.
void FixClassStrings(WindowClassRecord& cls) {
    cls.wc.lpszClassName = cls.name.c_str();
    if (cls.menuName.empty()) {
        if (!IsIntegerName(cls.wc.lpszMenuName)) cls.wc.lpszMenuName = nullptr;
    } else {
        cls.wc.lpszMenuName = cls.menuName.c_str();
    }
}

}  // namespace

SystemStartup::SystemStartup(void (*hook)()) { PendingHooks().push_back(hook); }

void RunStartupHooks() {
    while (!PendingHooks().empty()) {
        auto hook = PendingHooks().front();
        // The hook leaves the list before it runs. A hook that calls FindClassRecord gets back
        // into this function, and would otherwise be started again without end.
        PendingHooks().erase(PendingHooks().begin());
        hook();
    }
}

Window* FindWindowRecord(HWND hWnd) {
    Window* window = Lookup<Window>(hWnd, HandleKind::Window);
    return window;
}

HWND WindowFromWidget(const QWidget* widget) {
    if (!widget) return 0;
    QVariant value = widget->property(kHandleProperty);
    if (!value.isValid()) return 0;
    HWND hwnd = static_cast<HWND>(value.toUInt());
    // A widget can still carry the tag after its record is gone, so a stale handle is answered
    // with 0.
    return FindWindowRecord(hwnd) ? hwnd : 0;
}

HWND WindowFromWidgetOrAncestor(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (HWND hwnd = WindowFromWidget(widget)) return hwnd;
    return 0;
}

void TagWidget(QWidget* widget, HWND hwnd) {
    if (widget) widget->setProperty(kHandleProperty, QVariant(static_cast<unsigned>(hwnd)));
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> result;
    result.reserve(Records().size());
    for (const auto& record : Records()) result.push_back(record->hwnd);
    return result;
}

Window* NewWindowRecord() {
    auto record = std::make_unique<Window>();
    HWND hwnd = AllocateHandle(HandleKind::Window, record.get());
    // With no handle free, the new record is deleted on return and the table stays unchanged.
    if (!hwnd) return nullptr;
    record->hwnd = hwnd;
    Records().push_back(std::move(record));
    return Records().back().get();
}

void DeleteWindowRecord(HWND hWnd) {
    auto& records = Records();
    auto it = std::find_if(records.begin(), records.end(), [hWnd](const auto& r) { return r->hwnd == hWnd; });
    if (it == records.end()) return;
    ReleaseHandle(hWnd);
    // The handle is released first, so lookups already fail, and the record leaves the vector
    // before its members are destroyed at the end of the function.
    std::unique_ptr<Window> doomed = std::move(*it);
    records.erase(it);
}

// --- classes -------------------------------------------------------------

void RegisterBuiltinClass(const char* name, UINT style, WNDPROC proc, WidgetFactory factory) {
    // Registering a built-in name again updates the record in place, so class pointers held by
    // existing windows stay valid.
    if (WindowClassRecord* existing = FindClass(name)) {
        existing->wc.style = style;
        existing->wc.lpfnWndProc = proc;
        existing->createWidget = std::move(factory);
        return;
    }
    WindowClassRecord& cls = Classes().emplace_back();
    cls.name = name;
    cls.wc.style = style;
    cls.wc.lpfnWndProc = proc;
    cls.wc.hCursor = 0;
    cls.createWidget = std::move(factory);
    FixClassStrings(cls);
}

WindowClassRecord* FindClassRecord(LPCSTR name) {
    // Pending hooks run first, so a class that one of them registers is found by the very first
    // lookup.
    RunStartupHooks();
    if (!name) return nullptr;
    return FindClass(ClassNameText(name));
}

}  // namespace platform

BOOL RegisterClass(const WNDCLASS* lpWndClass) {
    platform::RunStartupHooks();
    if (!lpWndClass || !lpWndClass->lpszClassName || !lpWndClass->lpfnWndProc) return FALSE;
    std::string name = platform::ClassNameText(lpWndClass->lpszClassName);
    // The comparison ignores case and covers built-in classes too: once BUTTON is registered, a
    // program cannot register "Button".
    if (name.empty() || platform::FindClass(name)) return FALSE;
    platform::WindowClassRecord& cls = platform::Classes().emplace_back();
    cls.name = name;
    cls.wc = *lpWndClass;
    // The program may pass a procedure token, so it is resolved to the callable address that
    // windows of this class will use.
    cls.wc.lpfnWndProc = platform::ResolveAs<WNDPROC>(reinterpret_cast<FARPROC>(lpWndClass->lpfnWndProc));
    if (lpWndClass->lpszMenuName && !platform::IsIntegerName(lpWndClass->lpszMenuName))
        cls.menuName = lpWndClass->lpszMenuName;
    platform::FixClassStrings(cls);
    return TRUE;
}

BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance) {
    (void)hInstance;
    platform::WindowClassRecord* cls = platform::FindClassRecord(lpszClassName);
    if (!cls || cls->createWidget) return FALSE;  // built-in classes stay
    // Windows keep a pointer to their class record, so removing a class still in use would leave
    // that pointer dangling.
    for (HWND hwnd : platform::AllWindows())
        if (platform::FindWindowRecord(hwnd)->cls == cls) return FALSE;  // still in use
    platform::Classes().remove_if([cls](const platform::WindowClassRecord& c) { return &c == cls; });
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, LPWNDCLASS lpWndClass) {
    (void)hInstance;
    const platform::WindowClassRecord* cls = platform::FindClassRecord(lpszClassName);
    if (!cls || !lpWndClass) return FALSE;
    *lpWndClass = cls->wc;
    return TRUE;
}
