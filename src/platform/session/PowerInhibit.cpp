#include "platform/session/PowerInhibit.h"

#include <QtCore/QEventLoop>
#include <QtCore/QHash>
#include <optional>

namespace platform {

Result<PowerInhibit::AssertionID, int> PowerInhibit::createAndWait(Kind kind, const QString& name) {
    QEventLoop loop;
    std::optional<AssertionID> asked;
    QHash<AssertionID, int> answers;
    const QMetaObject::Connection connection =
        connect(this, &PowerInhibit::creationFinished, &loop, [&](AssertionID id, int code) {
            answers.insert(id, code);
            if (asked == id)
                loop.quit();
        });
    const auto created = create(kind, name);
    if (created && !answers.contains(created.value())) {
        asked = created.value();
        // The answer always comes: the call to the system has its own time limit.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(connection);
    if (created && answers.value(created.value()) != 0)
        return Result<AssertionID, int>::failure(answers.value(created.value()));
    return created;
}

} // namespace platform
