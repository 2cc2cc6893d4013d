#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// An object's picture path. Paths are interned: every distinct path is kept once for the life of
// the program and objects hold a pointer to it, so that a map of a million objects spends eight
// bytes an object on paths instead of a string each. The distinct paths are the picture files of
// the game folder and the names of the picture tables, a few hundred at most.
class CImagePath {
public:
    CImagePath() = default;
    explicit CImagePath(std::string_view s) : m_p(Intern(s)) {}
    CImagePath& operator=(std::string_view s)
    {
        m_p = Intern(s);
        return *this;
    }

    const std::string& str() const { return m_p ? *m_p : Empty(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }

    // Interned: the same text is the same pointer.
    friend bool operator==(const CImagePath& a, const CImagePath& b) { return a.m_p == b.m_p; }
    friend bool operator==(const CImagePath& a, std::string_view b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& os, const CImagePath& p);

private:
    static const std::string* Intern(std::string_view s);
    static const std::string& Empty();

    const std::string* m_p = nullptr;
};
