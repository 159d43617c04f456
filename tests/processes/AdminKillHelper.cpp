// Ends every process of one name through the process killer, for the test that runs it as another
// user: the signals are refused, so the killer asks once for administrator rights through the
// given pkexec.
//   processes_admin_kill_helper <pkexec> <name>
#include "core/admin/AdminShell.h"
#include "core/process/Shell.h"
#include "platform/privileged/LinuxAdminAuthorization.h"
#include "processes/KillProcessService.h"

#include <QtCore/QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    platform::LinuxAdminAuthorization authorization(args.at(1));
    AdminShell admin(authorization);
    KillProcessService::Services services;
    services.runAsAdministrator = [&admin](const QStringList& command, const QString& prompt) { return admin.runSync(command, prompt); };
    services.runTool = [](const QString& path, const QStringList& arguments) {
        const Shell::Output output = Shell::run(path, arguments);
        return std::pair{int(output.status), output.output};
    };
    services.adminPrompt = [](const QString& name) { return QStringLiteral("end %1").arg(name); };
    {
        KillProcessService service(std::move(services));
        service.refresh(true, [&] {
            service.killAll(args.at(2), false);
            app.quit();
        });
        app.exec();
        // Leaving the scope waits for the batch.
    }
    return 0;
}
