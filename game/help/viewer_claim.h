// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One viewer for each help file. The first viewer of a file claims it with a lock, which the
// system releases however the viewer ends, and listens on a local socket beside it. A viewer
// started for a file that another holds connects to that socket, which brings the open
// viewer to the front at the contents, and ends without a window.
//
// Lock and socket lie in the user's runtime folder (XDG_RUNTIME_DIR, or the private folder
// the toolkit makes in its place, owned by the user and closed to everyone else), named after
// the help file's canonical path: no other user can plant or reach them. A socket left by a
// viewer that crashed answers no one; the next viewer to take the lock replaces it.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace tolvenare::help {

class ViewerClaim {
public:
    // The claim on file (a canonical path) for this viewer, or nothing if the viewer that
    // holds it has been asked to show its contents. Waits for a viewer that is starting,
    // about two seconds at most. Without a usable runtime folder the claim holds no lock,
    // and the viewer shows on its own.
    static std::optional<ViewerClaim> claimOrHandOver(const QString& file);

    ViewerClaim(ViewerClaim&& other) noexcept;
    ViewerClaim& operator=(ViewerClaim&&) = delete;
    ~ViewerClaim();

    // From here on, each later request for the file runs `show`. Needs the application.
    void serve(std::function<void()> show);

private:
    ViewerClaim(int lock, QString socket);

    int lock_;           // -1 without a runtime folder
    int listening_ = -1; // the socket, once serving
    QString socket_;     // its path
    std::unique_ptr<QSocketNotifier> requests_;
};

} // namespace tolvenare::help
