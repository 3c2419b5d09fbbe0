// Faults for a program under test, loaded into it with LD_PRELOAD (see faultinjection.h):
//
// QUORVANE_FAULT_KILL_AT=N      the process kills itself with SIGKILL just before its Nth change
//                               to the file system: a rename, link, unlink, removal, new folder or
//                               sync; QUORVANE_FAULT_COUNT=FILE gets the number of such changes
//                               made, each time one is, so that a run that is not killed tells
//                               how many there are.
// QUORVANE_FAULT_FOLDER=DIR     writes to files under DIR fail with "No space left on device"
// QUORVANE_FAULT_SPACE=BYTES    once BYTES have been written to them.

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {
long long numberFromEnvironment(const char* name, long long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

// The function of that name after this library, in the C library.
template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

std::atomic<long long> changes{0};

// Counts one change to the file system; dies before the one asked for.
void change()
{
    static const long long killAt = numberFromEnvironment("QUORVANE_FAULT_KILL_AT", 0);
    const long long count = ++changes;
    if (killAt > 0 && count >= killAt)
        ::kill(::getpid(), SIGKILL);
    if (const char* file = std::getenv("QUORVANE_FAULT_COUNT")) {
        static const auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
        const int descriptor = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor >= 0) {
            const std::string text = std::to_string(count) + '\n';
            (void)realWrite(descriptor, text.data(), text.size());
            ::close(descriptor);
        }
    }
}

// Whether a write of size bytes to the descriptor finds the disk full.
bool diskFull(int descriptor, size_t size)
{
    static const char* folder = std::getenv("QUORVANE_FAULT_FOLDER");
    static std::atomic<long long> space{numberFromEnvironment("QUORVANE_FAULT_SPACE", LLONG_MAX)};
    if (!folder || size == 0)
        return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    if (::readlink(link.c_str(), path, sizeof path - 1) < 0 ||
        std::strncmp(path, folder, std::strlen(folder)) != 0)
        return false;
    if (space.fetch_sub(static_cast<long long>(size)) >= static_cast<long long>(size))
        return false;
    errno = ENOSPC;
    return true;
}
} // namespace

extern "C" {

ssize_t write(int descriptor, const void* buffer, size_t size)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    return diskFull(descriptor, size) ? -1 : next(descriptor, buffer, size);
}

ssize_t pwrite(int descriptor, const void* buffer, size_t size, off_t offset)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return diskFull(descriptor, size) ? -1 : next(descriptor, buffer, size, offset);
}

ssize_t pwrite64(int descriptor, const void* buffer, size_t size, off64_t offset)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return diskFull(descriptor, size) ? -1 : next(descriptor, buffer, size, offset);
}

ssize_t writev(int descriptor, const struct iovec* pieces, int count)
{
    static const auto next = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    size_t size = 0;
    for (int i = 0; i < count; ++i)
        size += pieces[i].iov_len;
    return diskFull(descriptor, size) ? -1 : next(descriptor, pieces, count);
}

int rename(const char* from, const char* to)
{
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    change();
    return next(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    change();
    return next(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    static const auto next =
        real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    change();
    return next(fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to)
{
    static const auto next = real<int (*)(const char*, const char*)>("link");
    change();
    return next(from, to);
}

int unlink(const char* path)
{
    static const auto next = real<int (*)(const char*)>("unlink");
    change();
    return next(path);
}

int unlinkat(int folder, const char* path, int flags)
{
    static const auto next = real<int (*)(int, const char*, int)>("unlinkat");
    change();
    return next(folder, path, flags);
}

int remove(const char* path)
{
    static const auto next = real<int (*)(const char*)>("remove");
    change();
    return next(path);
}

int rmdir(const char* path)
{
    static const auto next = real<int (*)(const char*)>("rmdir");
    change();
    return next(path);
}

int mkdir(const char* path, mode_t mode)
{
    static const auto next = real<int (*)(const char*, mode_t)>("mkdir");
    change();
    return next(path, mode);
}

int fsync(int descriptor)
{
    static const auto next = real<int (*)(int)>("fsync");
    change();
    return next(descriptor);
}

int fdatasync(int descriptor)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    change();
    return next(descriptor);
}

} // extern "C"
