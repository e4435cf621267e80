#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The descriptor of the regular file `Path` opened with `Access` (O_RDONLY, O_RDWR), blocking; -1 for
// anything else. Without O_NONBLOCK the open of a named pipe would wait for the other end.
int OpenRegularFile(const std::string& Path, int Access, struct stat& Status) {
    const int descriptor = ::open(Path.c_str(), Access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return -1;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &Status) != 0 || !S_ISREG(Status.st_mode) || flags < 0 ||
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Reads or writes (`Transfer`: pread, pwrite) the whole of `Size` bytes at the file's start; the
// result is how many were moved before the end of the file or a failure.
template <typename TBytes, typename TTransfer>
std::size_t TransferAll(int Descriptor, TBytes* Bytes, std::size_t Size, TTransfer Transfer) {
    std::size_t done = 0;
    while (done < Size) {
        const ssize_t count = Transfer(Descriptor, Bytes + done, Size - done, off_t(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        done += std::size_t(count);
    }
    return done;
}

} // namespace

TRegularFileBuffer::TRegularFileBuffer(const std::string& Path) {
    struct stat status {};
    Descriptor = OpenRegularFile(Path, O_RDONLY, status);
}

TRegularFileBuffer::~TRegularFileBuffer() {
    if (Descriptor >= 0)
        ::close(Descriptor);
}

TRegularFileBuffer::int_type TRegularFileBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (Descriptor < 0 || Failed)
        return traits_type::eof();
    ssize_t count = 0;
    do
        count = ::read(Descriptor, Buffer.data(), Buffer.size());
    while (count < 0 && errno == EINTR);
    if (count <= 0) {
        // A count of 0 is the true end; a negative one is an error, after which no further read is
        // tried.
        Failed = count < 0;
        return traits_type::eof();
    }
    setg(Buffer.data(), Buffer.data(), Buffer.data() + count);
    return traits_type::to_int_type(*gptr());
}

bool OverwriteRegularFile(const std::string& Path, std::string_view Bytes) {
    struct stat status {};
    const int descriptor = OpenRegularFile(Path, O_RDWR, status);
    if (descriptor < 0)
        return false;
    // The old bytes, to be put back: nothing is written before they are all held.
    std::string old(std::size_t(status.st_size), '\0');
    if (TransferAll(descriptor, old.data(), old.size(), ::pread) != old.size()) {
        ::close(descriptor);
        return false;
    }
    const std::size_t written = TransferAll(descriptor, Bytes.data(), Bytes.size(), ::pwrite);
    const bool complete = written == Bytes.size();
    const bool cut =
        complete && Bytes.size() < old.size() && ::ftruncate(descriptor, off_t(Bytes.size())) == 0;
    const bool stored = complete && (cut || Bytes.size() >= old.size()) && ::fsync(descriptor) == 0;
    if (!stored) {
        // What was written over goes back, and what the cut took: only bytes that the file held, which
        // takes no more room on the disk than it had. What was written past its old end is cut off.
        const std::size_t back = cut ? old.size() : std::min(written, old.size());
        if (TransferAll(descriptor, old.data(), back, ::pwrite) == back &&
            (written <= old.size() || ::ftruncate(descriptor, off_t(old.size())) == 0))
            ::fsync(descriptor);
    }
    ::close(descriptor);
    return stored;
}

bool MustWriteInPlace(const std::string& Path) {
    struct stat file {};
    if (::stat(Path.c_str(), &file) != 0 || !S_ISREG(file.st_mode))
        return false;
    if (file.st_nlink > 1 || file.st_uid != ::geteuid())
        return true;
    // The size of the list of the attributes' names, following a symbolic link as stat does.
    const ssize_t attributes = ::listxattr(Path.c_str(), nullptr, 0);
    if (attributes > 0 || (attributes < 0 && errno != ENOTSUP))
        return true;
    // The new file is made in the folder of the file itself, past any symbolic link that leads to it.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(Path, error).parent_path();
    struct stat folderStatus {};
    if (error || ::stat(folder.c_str(), &folderStatus) != 0)
        return true;
    const gid_t newGroup = (folderStatus.st_mode & S_ISGID) ? folderStatus.st_gid : ::getegid();
    return file.st_gid != newGroup;
}

bool TakeFileMode(const std::string& Path, int Descriptor) {
    struct stat file {};
    if (::stat(Path.c_str(), &file) != 0)
        return errno == ENOENT;
    return ::fchmod(Descriptor, file.st_mode & 07777) == 0;
}
