#pragma once
// Reading a data file, and writing one over in place: only a regular file is opened, the open never
// waits (a named pipe or a device is refused before anything is read or written), and the file is
// read in pieces, so that the memory it takes stays small whatever its size. And whether a save must
// write in place to keep the file the one it is.

#include <array>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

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

// Makes `Bytes` the whole content of the existing regular file `Path`, written over its old bytes in
// place: the file is never emptied first, and is cut to the new length only once the new bytes are
// written. Should a write, the cut or the sync fail (a full disk), the old bytes are put back, so that
// the file is left as it was. True when the file holds `Bytes` on the disk.
bool OverwriteRegularFile(const std::string& Path, std::string_view Bytes);

// Whether a save must write the existing regular file `Path` over in place (see OverwriteRegularFile)
// for it to stay the file it is. A new file put in its place would not be the same to the system when
// the file has more names than one (hard links, which would keep the old content), another owner or
// group than a new file gets (the saving user, and the user's group or, in a folder with the
// set-group-ID bit, the folder's), or extended attributes, which a new file does not have (access
// control lists are kept in them; so is a security label); also when its attributes cannot be
// listed, but for a file system that has none. False for a missing file and for anything but a
// regular file.
bool MustWriteInPlace(const std::string& Path);

// Gives the open new file `Descriptor`, which is to take the place of the file `Path`, exactly the mode
// bits of that file (st_mode & 07777), whoever saves. True when it has them, and when there is no file
// `Path` to take them from.
bool TakeFileMode(const std::string& Path, int Descriptor);
