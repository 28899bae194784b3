#pragma once
// Handles to Java objects and classes, shared by every Java interop implementation.
//
// A handle owns one share of an implementation-defined reference (a JNI global reference, or a
// simulated in-process object). Copies share it; the reference is released when the last copy
// goes away or is released explicitly. An empty handle stands for Java null. Handles may be
// copied and dropped on any thread; the JNI implementation attaches the thread if needed.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The implementation's side of a handle. Only implementations derive from it.
class JavaRef {
public:
    virtual ~JavaRef() = default;
};

class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaRef> ref) : m_ref(std::move(ref)) {}

    // Null test.
    bool IsNull() const { return m_ref == nullptr; }
    explicit operator bool() const { return m_ref != nullptr; }

    // Drops this handle's share of the reference; the handle becomes null.
    void Release() { m_ref.reset(); }

    // Implementation access: the reference, or null.
    JavaRef* Ref() const { return m_ref.get(); }
    template <class T> T* As() const { return dynamic_cast<T*>(m_ref.get()); }

private:
    std::shared_ptr<JavaRef> m_ref;
};

// A handle to a Java class, as returned by IJavaInterop::FindClass. Static calls and
// constructors go through it.
class JavaClass {
public:
    JavaClass() = default;
    JavaClass(std::shared_ptr<JavaRef> ref, std::string name)
        : m_ref(std::move(ref)), m_name(std::move(name)) {}

    bool IsNull() const { return m_ref == nullptr; }
    explicit operator bool() const { return m_ref != nullptr; }

    // The class name as it was opened ("me.kestrel.sdktool.SDKPlugin").
    const std::string& Name() const { return m_name; }

    // Drops this handle's share of the class reference.
    void Release() { m_ref.reset(); }

    JavaRef* Ref() const { return m_ref.get(); }
    template <class T> T* As() const { return dynamic_cast<T*>(m_ref.get()); }

private:
    std::shared_ptr<JavaRef> m_ref;
    std::string m_name;
};

} // namespace Engine
