#pragma once
// Line speeds in bits per second, any value the driver takes, through the kernel's termios2 interface
// (BOTHER). Kept out of SerialDevice.cpp: the kernel's terminal header clashes with <termios.h>.

// Sets the input and output speed of the terminal; false when the system refuses the request.
bool SetLineSpeed(int Fd, unsigned BitsPerSecond);
// The terminal's output speed as the driver reports it; 0 when it cannot be read.
unsigned LineSpeed(int Fd);
