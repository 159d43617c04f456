# The sampling engine: plan, strides, passes, the Linux readers, the module and the dump mode.
list(APPEND monitor_sources
    ${CMAKE_CURRENT_LIST_DIR}/BluetoothBatterySources.cpp ${CMAKE_CURRENT_LIST_DIR}/BluetoothBatterySources.h
    ${CMAKE_CURRENT_LIST_DIR}/CPUTicks.cpp ${CMAKE_CURRENT_LIST_DIR}/CPUTicks.h
    ${CMAKE_CURRENT_LIST_DIR}/ConnectedUSBDevice.h
    ${CMAKE_CURRENT_LIST_DIR}/LinuxMonitorSources.cpp ${CMAKE_CURRENT_LIST_DIR}/LinuxMonitorSources.h
    ${CMAKE_CURRENT_LIST_DIR}/MemoryPressure.cpp ${CMAKE_CURRENT_LIST_DIR}/MemoryPressure.h
    ${CMAKE_CURRENT_LIST_DIR}/MenuPanelMonitorNeeds.cpp ${CMAKE_CURRENT_LIST_DIR}/MenuPanelMonitorNeeds.h
    ${CMAKE_CURRENT_LIST_DIR}/MetricHistory.cpp ${CMAKE_CURRENT_LIST_DIR}/MetricHistory.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorDump.cpp ${CMAKE_CURRENT_LIST_DIR}/MonitorDump.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorModule.cpp ${CMAKE_CURRENT_LIST_DIR}/MonitorModule.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorSamplingPolicy.cpp ${CMAKE_CURRENT_LIST_DIR}/MonitorSamplingPolicy.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorSources.h
    ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatteryModel.cpp ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatteryModel.h
    ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatterySampler.cpp ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatterySampler.h
    ${CMAKE_CURRENT_LIST_DIR}/SamplingPass.cpp ${CMAKE_CURRENT_LIST_DIR}/SamplingPass.h
    ${CMAKE_CURRENT_LIST_DIR}/SystemMonitor.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemMonitor.h
    ${CMAKE_CURRENT_LIST_DIR}/SystemMonitorPanelNeeds.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemMonitorPanelNeeds.h
    ${CMAKE_CURRENT_LIST_DIR}/SystemSnapshot.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemSnapshot.h
    ${CMAKE_CURRENT_LIST_DIR}/TemperatureUnit.cpp ${CMAKE_CURRENT_LIST_DIR}/TemperatureUnit.h
    ${CMAKE_CURRENT_LIST_DIR}/USBDeviceSampler.cpp ${CMAKE_CURRENT_LIST_DIR}/USBDeviceSampler.h)
list(APPEND monitor_depends core_features core_localization core_process core_settings platform)
