// A field of a UI element that the layout or the styles depend on (a text, a
// sprite name, a font size, a theme type). It reads like the plain value;
// storing a different value tells the graphic that owns it (its container
// looks at it in the next layout pass), or, for a field with no owner, notes
// a UI-wide change (UIChanges), so the UI's frame checks only run after one.
// Storing the same value again costs a compare.
#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/UIChanges.h"

class Graphic;
// Defined with Graphic: the container holding the graphic measures it again.
void NoteGraphicContentChanged(Graphic* owner);

template <class T>
class Watched {
public:
    // The graphic told of a change; none: a UI-wide change is noted.
    void Watch(Graphic* owner) { m_Owner = owner; }

    Watched() = default;
    Watched(const T& v) : m_Value(v) {}
    Watched(const Watched& o) : m_Value(o.m_Value) {}
    Watched& operator=(const Watched& o) { return *this = o.m_Value; }
    Watched& operator=(const T& v) {
        if (!(m_Value == v)) {
            m_Value = v;
            if (m_Owner) NoteGraphicContentChanged(m_Owner);
            else UIChanges::Note();
        }
        return *this;
    }
    operator const T&() const { return m_Value; }
    const T& get() const { return m_Value; }
    Watched& operator+=(const T& v) { return *this = static_cast<T>(m_Value + v); }
    Watched& operator-=(const T& v) { return *this = static_cast<T>(m_Value - v); }
    Watched& operator*=(const T& v) { return *this = static_cast<T>(m_Value * v); }
    Watched& operator/=(const T& v) { return *this = static_cast<T>(m_Value / v); }

private:
    T m_Value{};
    Graphic* m_Owner = nullptr;
};

// A string reads through the usual const members of std::string.
template <>
class Watched<std::string> {
public:
    using size_type = std::string::size_type;
    static constexpr size_type npos = std::string::npos;

    void Watch(Graphic* owner) { m_Owner = owner; }

    Watched() = default;
    Watched(std::string v) : m_Value(std::move(v)) {}
    Watched(const char* v) : m_Value(v) {}
    Watched(const Watched& o) : m_Value(o.m_Value) {}
    Watched& operator=(const Watched& o) { return Set(std::string_view(o.m_Value)); }
    Watched& operator=(const std::string& v) { return Set(std::string_view(v)); }
    Watched& operator=(const char* v) { return Set(std::string_view(v)); }
    Watched& operator=(std::string_view v) { return Set(v); }
    Watched& operator+=(std::string_view v) { return Set(m_Value + std::string(v)); }
    Watched& operator+=(char c) { return Set(m_Value + c); }
    void clear() { Set(std::string_view()); }

    operator const std::string&() const { return m_Value; }
    operator std::string_view() const { return m_Value; }
    const std::string& str() const { return m_Value; }
    const std::string& get() const { return m_Value; }

    bool empty() const { return m_Value.empty(); }
    size_type size() const { return m_Value.size(); }
    size_type length() const { return m_Value.length(); }
    const char* c_str() const { return m_Value.c_str(); }
    const char* data() const { return m_Value.data(); }
    char operator[](size_type i) const { return m_Value[i]; }
    char front() const { return m_Value.front(); }
    char back() const { return m_Value.back(); }
    std::string::const_iterator begin() const { return m_Value.begin(); }
    std::string::const_iterator end() const { return m_Value.end(); }
    template <class... A>
    size_type find(A&&... a) const { return m_Value.find(std::forward<A>(a)...); }
    template <class... A>
    size_type rfind(A&&... a) const { return m_Value.rfind(std::forward<A>(a)...); }
    template <class... A>
    std::string substr(A&&... a) const { return m_Value.substr(std::forward<A>(a)...); }
    template <class... A>
    int compare(A&&... a) const { return m_Value.compare(std::forward<A>(a)...); }
    template <class A>
    bool starts_with(A&& a) const { return m_Value.starts_with(std::forward<A>(a)); }
    template <class A>
    bool ends_with(A&& a) const { return m_Value.ends_with(std::forward<A>(a)); }

    friend bool operator==(const Watched& a, const Watched& b) { return a.m_Value == b.m_Value; }
    friend bool operator==(const Watched& a, const std::string& b) { return a.m_Value == b; }
    friend bool operator==(const Watched& a, const char* b) { return a.m_Value == b; }
    friend bool operator==(const Watched& a, std::string_view b) { return a.m_Value == b; }
    friend std::string operator+(const Watched& a, const std::string& b) { return a.m_Value + b; }
    friend std::string operator+(const std::string& a, const Watched& b) { return a + b.m_Value; }
    friend std::string operator+(const Watched& a, const char* b) { return a.m_Value + b; }
    friend std::string operator+(const char* a, const Watched& b) { return a + b.m_Value; }
    friend std::string operator+(const Watched& a, char b) { return a.m_Value + b; }
    friend std::ostream& operator<<(std::ostream& o, const Watched& w) { return o << w.m_Value; }

private:
    Watched& Set(std::string_view v) {
        if (std::string_view(m_Value) != v) {
            m_Value.assign(v.data(), v.size());
            if (m_Owner) NoteGraphicContentChanged(m_Owner);
            else UIChanges::Note();
        }
        return *this;
    }
    std::string m_Value;
    Graphic* m_Owner = nullptr;
};
