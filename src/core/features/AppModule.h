#pragma once

class AppLifecycle;

// One per feature area: registers what the area does at the steps of the application's life. The
// shell makes every module from one list and attaches them before the start-up runs.
class AppModule {
public:
    virtual ~AppModule() = default;
    virtual void attach(AppLifecycle& lifecycle) = 0;
};
