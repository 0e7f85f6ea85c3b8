// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/viewer_claim.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tolvenare::help {

namespace {

constexpr char kShown = '1';

// The path lock and socket share, without the lock's ending; empty without a usable runtime
// folder.
QString claimPath(const QString& file) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || QDir::isRelativePath(folder)) // never the current directory
        return {};
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(file), QCryptographicHash::Sha256);
    return folder + "/tolvenare-guida-" + QString::fromLatin1(key.toHex().left(32));
}

std::optional<sockaddr_un> socketAddress(const QString& socket) {
    const QByteArray path = QFile::encodeName(socket);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::copy(path.begin(), path.end(), address.sun_path);
    return address;
}

// Whether the viewer listening at socket came to the front: it answers once it has.
bool askToShow(const QString& socket) {
    const auto address = socketAddress(socket);
    const int fd = address ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    if (fd < 0)
        return false;
    bool shown = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
        pollfd answer{fd, POLLIN, 0};
        char byte = 0;
        shown = ::poll(&answer, 1, 500) == 1 && ::read(fd, &byte, 1) == 1 && byte == kShown;
    }
    ::close(fd);
    return shown;
}

} // namespace

std::optional<ViewerClaim> ViewerClaim::claimOrHandOver(const QString& file) {
    const QString path = claimPath(file);
    const int lock = path.isEmpty() ? -1
                                    : ::open(QFile::encodeName(path + ".lock").constData(),
                                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0)
        return ViewerClaim(-1, {});
    // The holder may be starting and not listen yet, or be ending: ask again for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
            return ViewerClaim(lock, path);
        if (askToShow(path))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(lock);
    return std::nullopt;
}

ViewerClaim::ViewerClaim(int lock, QString socket) : lock_(lock), socket_(std::move(socket)) {}

ViewerClaim::ViewerClaim(ViewerClaim&& other) noexcept
    : lock_(std::exchange(other.lock_, -1)), listening_(std::exchange(other.listening_, -1)),
      socket_(std::move(other.socket_)), requests_(std::move(other.requests_)) {}

ViewerClaim::~ViewerClaim() {
    requests_.reset();
    if (listening_ >= 0) {
        ::close(listening_);
        ::unlink(QFile::encodeName(socket_).constData()); // while the lock is still held
    }
    if (lock_ >= 0)
        ::close(lock_);
}

void ViewerClaim::serve(std::function<void()> show) {
    const auto address = lock_ >= 0 ? socketAddress(socket_) : std::nullopt;
    if (!address)
        return;
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening_ < 0)
        return;
    // Only the lock's holder replaces the socket: one left by a viewer that crashed.
    ::unlink(address->sun_path);
    if (::bind(listening_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(listening_, 16) != 0) {
        ::close(std::exchange(listening_, -1));
        return;
    }
    requests_ = std::make_unique<QSocketNotifier>(listening_, QSocketNotifier::Read);
    QObject::connect(requests_.get(), &QSocketNotifier::activated, requests_.get(),
                     [fd = listening_, show = std::move(show)] {
                         int request;
                         while ((request = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
                             show();
                             [[maybe_unused]] const ssize_t sent = ::write(request, &kShown, 1);
                             ::close(request);
                         }
                     });
}

} // namespace tolvenare::help
