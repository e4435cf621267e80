#pragma once
// Reading a data file: only a regular file is opened, the open never waits (a named pipe or a device
// is refused before anything is read), and the file is read in pieces, so that the memory it takes
// stays small whatever its size.

#include <array>
#include <istream>
#include <streambuf>
#include <string>

class TRegularFileBuffer : public std::streambuf {
public:
    explicit TRegularFileBuffer(const std::string& Path);
    ~TRegularFileBuffer() override;
    TRegularFileBuffer(const TRegularFileBuffer&) = delete;
    TRegularFileBuffer& operator=(const TRegularFileBuffer&) = delete;

    bool IsOpen() const { return Descriptor >= 0; }
    // Whether a read failed; the stream then ended early.
    bool ReadFailed() const { return Failed; }

protected:
    int_type underflow() override;

private:
    int Descriptor = -1;
    bool Failed = false;
    std::array<char, 65536> Buffer{};
};

// An input stream over a regular file (see above); check IsOpen before reading and ReadFailed after.
class TRegularFileStream : public std::istream {
public:
    explicit TRegularFileStream(const std::string& Path) : std::istream(nullptr), File(Path) { rdbuf(&File); }

    bool IsOpen() const { return File.IsOpen(); }
    bool ReadFailed() const { return File.ReadFailed(); }

private:
    TRegularFileBuffer File;
};
