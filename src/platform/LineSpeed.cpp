/*
 * Fetches the terminal's kernel settings and, to set a speed, writes them back with only the speed
 * changed.
 */
#include "platform/LineSpeed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool SetLineSpeed(int fd, unsigned bitsPerSecond) {
    termios2 line{};
    if (::ioctl(fd, TCGETS2, &line) != 0)
        return false;
    // The input speed has its own code field, IBSHIFT bits higher.
    line.c_cflag &= ~(CBAUD | CBAUD << IBSHIFT);
    line.c_cflag |= BOTHER | BOTHER << IBSHIFT;
    line.c_ospeed = line.c_ispeed = bitsPerSecond;
    return ::ioctl(fd, TCSETS2, &line) == 0;
}

unsigned LineSpeed(int fd) {
    termios2 line{};
    return ::ioctl(fd, TCGETS2, &line) == 0 ? line.c_ospeed : 0;
}
