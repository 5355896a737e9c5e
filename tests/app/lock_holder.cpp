// A process that holds a folder's lock file as a run of the program holds it, through QLockFile,
// and answers no knock: the run of an earlier version, or one in a sandbox the claim does not
// reach. Says "held" on standard output once it holds the lock, and lets go when its standard input
// closes.

#include <QCoreApplication>
#include <QLockFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    QLockFile lock(QString::fromLocal8Bit(argv[1]));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return 1;
    std::puts("held");
    std::fflush(stdout);
    char ignored = 0;
    while (::read(STDIN_FILENO, &ignored, 1) > 0) {
    }
    return 0;
}
