/*
 * Feeds a stream from a file descriptor through one fixed buffer. The constructor keeps the
 * descriptor only once the file has proved to be a regular one, and underflow refills the buffer
 * whenever the stream has used it up. The stream sees a read error as an end of file, so a flag
 * keeps the two apart.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TRegularFileBuffer::TRegularFileBuffer(const std::string& Path) {
    // Without O_NONBLOCK the open of a named pipe would wait for a writer.
    const int descriptor = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return;
    struct stat status {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return;
    }
    // Set last, so that a refused file leaves -1 and IsOpen stays false.
    Descriptor = descriptor;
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
