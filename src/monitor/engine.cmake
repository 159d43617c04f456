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
    ${CMAKE_CURRENT_LIST_DIR}/MonitorAlertService.cpp ${CMAKE_CURRENT_LIST_DIR}/MonitorAlertService.h
    ${CMAKE_CURRENT_LIST_DIR}/NetworkAddressService.cpp ${CMAKE_CURRENT_LIST_DIR}/NetworkAddressService.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorModule.cpp ${CMAKE_CURRENT_LIST_DIR}/MonitorModule.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorTop.cpp ${CMAKE_CURRENT_LIST_DIR}/MonitorTop.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorSamplingPolicy.cpp ${CMAKE_CURRENT_LIST_DIR}/MonitorSamplingPolicy.h
    ${CMAKE_CURRENT_LIST_DIR}/MonitorSources.h
    ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatteryModel.cpp ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatteryModel.h
    ${CMAKE_CURRENT_LIST_DIR}/ProcessStatReader.cpp ${CMAKE_CURRENT_LIST_DIR}/ProcessStatReader.h
    ${CMAKE_CURRENT_LIST_DIR}/ProcessUsage.h
    ${CMAKE_CURRENT_LIST_DIR}/ProcessUsageReaders.cpp ${CMAKE_CURRENT_LIST_DIR}/ProcessUsageReaders.h
    ${CMAKE_CURRENT_LIST_DIR}/ProcessUsageService.cpp ${CMAKE_CURRENT_LIST_DIR}/ProcessUsageService.h
    ${CMAKE_CURRENT_LIST_DIR}/ProcessUsageSources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatterySampler.cpp ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatterySampler.h
    ${CMAKE_CURRENT_LIST_DIR}/SamplingPass.cpp ${CMAKE_CURRENT_LIST_DIR}/SamplingPass.h
    ${CMAKE_CURRENT_LIST_DIR}/SystemMonitor.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemMonitor.h
    ${CMAKE_CURRENT_LIST_DIR}/SystemMonitorPanelNeeds.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemMonitorPanelNeeds.h
    ${CMAKE_CURRENT_LIST_DIR}/SustainedAlertGate.cpp ${CMAKE_CURRENT_LIST_DIR}/SustainedAlertGate.h
    ${CMAKE_CURRENT_LIST_DIR}/SystemSnapshot.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemSnapshot.h
    ${CMAKE_CURRENT_LIST_DIR}/TemperatureUnit.cpp ${CMAKE_CURRENT_LIST_DIR}/TemperatureUnit.h
    ${CMAKE_CURRENT_LIST_DIR}/USBDeviceSampler.cpp ${CMAKE_CURRENT_LIST_DIR}/USBDeviceSampler.h)
list(APPEND monitor_depends app_services core_apps core_features core_localization core_process core_settings platform)
# The speed-test service's origin: a build setting with no default; without it the speed test is
# left out of the views.
set(QUORVELLE_SPEEDTEST_ORIGIN "" CACHE STRING "The https origin of the speed-test service (answers /__down and /__up)")
configure_file(${CMAKE_CURRENT_LIST_DIR}/SpeedTestEndpoint.h.in ${QUORVELLE_GENERATED_ROOT}/monitor/SpeedTestEndpoint.h @ONLY)
list(APPEND monitor_sources ${CMAKE_CURRENT_LIST_DIR}/SpeedTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SpeedTest.h)
