#include "CImagePath.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

const std::string& CImagePath::Empty()
{
    static const std::string empty;
    return empty;
}

const std::string* CImagePath::Intern(std::string_view s)
{
    if (s.empty())
        return nullptr;
    // A node-based set: its strings never move, so the pointers handed out stay valid.
    static std::mutex mutex;
    static std::unordered_set<std::string> paths;
    const std::lock_guard lock(mutex);
    return &*paths.emplace(s).first;
}

std::ostream& operator<<(std::ostream& os, const CImagePath& p)
{
    return os << p.str();
}
