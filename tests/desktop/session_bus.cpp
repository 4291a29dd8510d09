// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_bus.h"

#include <QFile>

SessionBus::SessionBus()
{
    // A session bus's configuration with no service folders, so that no
    // client's request can activate a service.
    const QString config = folder_.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    // Every early return leaves address_ empty, which is how a caller learns of the failure.
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The folder's path replaces %1, so the bus puts its socket in the temporary folder.
    file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                   .arg(folder_.path())
                   .toUtf8());
    // Closing writes out what is still buffered, so the daemon finds the whole configuration.
    file.close();

    // Without forking, the daemon stays the process that daemon_ tracks and the destructor can
    // stop.
    daemon_.start(QStringLiteral(DBUS_DAEMON),
                  {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                   QStringLiteral("--config-file=") + config});
    if (!daemon_.waitForStarted())
        return;
    // Output may arrive in pieces, so this waits for a whole line; a wait of ten seconds without
    // output, or the daemon's exit, also ends it.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

SessionBus::~SessionBus()
{
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        // Five seconds to end by itself, then it is killed.
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished();
        }
    }
}
