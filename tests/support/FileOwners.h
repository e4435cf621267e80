#pragma once
// Owners and groups that a test may give its files, to see what a save keeps of them.

#include <algorithm>
#include <grp.h>
#include <optional>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// A group other than the one a new file of the user gets that the user may give a file: another of
// the user's groups or, for root, who may give a file any group, any other group. None where there is
// no such group.
inline std::optional<gid_t> OtherGroup() {
    std::vector<gid_t> groups(std::size_t(std::max(0, getgroups(0, nullptr))));
    groups.resize(std::size_t(std::max(0, getgroups(int(groups.size()), groups.data()))));
    for (const gid_t group : groups)
        if (group != getegid())
            return group;
    if (geteuid() != 0)
        return std::nullopt;
    std::optional<gid_t> other;
    setgrent();
    while (const group* entry = getgrent())
        if (entry->gr_gid != getegid()) {
            other = entry->gr_gid;
            break;
        }
    endgrent();
    return other;
}
