#include "platform/LineSpeed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool SetLineSpeed(int Fd, unsigned BitsPerSecond) {
    termios2 line{};
    if (::ioctl(Fd, TCGETS2, &line) != 0)
        return false;
    line.c_cflag &= ~(CBAUD | CBAUD << IBSHIFT);
    line.c_cflag |= BOTHER | BOTHER << IBSHIFT;
    line.c_ospeed = line.c_ispeed = BitsPerSecond;
    return ::ioctl(Fd, TCSETS2, &line) == 0;
}

unsigned LineSpeed(int Fd) {
    termios2 line{};
    return ::ioctl(Fd, TCGETS2, &line) == 0 ? line.c_ospeed : 0;
}
