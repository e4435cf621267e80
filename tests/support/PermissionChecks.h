#pragma once
// Root passes every permission check through CAP_DAC_OVERRIDE. While a TPermissionChecks lives, the
// calling thread runs without it, so that a file's or a folder's mode stops root as it stops any user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class TPermissionChecks {
public:
    TPermissionChecks() {
        if (syscall(SYS_capget, &Header, Saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {Saved[0], Saved[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        Active = syscall(SYS_capset, &Header, reduced) == 0;
    }
    ~TPermissionChecks() {
        if (Active)
            syscall(SYS_capset, &Header, Saved);
    }
    TPermissionChecks(const TPermissionChecks&) = delete;
    TPermissionChecks& operator=(const TPermissionChecks&) = delete;

private:
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[2]{};
    bool Active = false;
};
