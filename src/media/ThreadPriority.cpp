#include "media/ThreadPriority.h"

#ifdef __linux__
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

constexpr int kDecodingNice = -10;

#ifdef __linux__
// On Linux a nice value belongs to the thread named by its id.
id_t currentThread()
{
    return id_t(syscall(SYS_gettid));
}
#endif

}  // namespace

void RaiseDecodingPriority()
{
#ifdef __linux__
    setpriority(PRIO_PROCESS, currentThread(), kDecodingNice);
#endif
}

RaisedPriorityScope::RaisedPriorityScope()
{
#ifdef __linux__
    errno = 0;
    saved_ = getpriority(PRIO_PROCESS, currentThread());
    if (errno != 0 || saved_ <= kDecodingNice)
        return;
    raised_ = setpriority(PRIO_PROCESS, currentThread(), kDecodingNice) == 0;
#endif
}

RaisedPriorityScope::~RaisedPriorityScope()
{
#ifdef __linux__
    if (raised_)
        setpriority(PRIO_PROCESS, currentThread(), saved_);  // lowering one's own is always allowed
#endif
}
