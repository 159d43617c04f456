#include "monitor/USBDeviceSampler.h"

#include "FakeSystemTree.h"

#include <gtest/gtest.h>

namespace {
QVariantMap attributes(const char* vendor, const char* product, const char* name = "Keyboard",
                       const char* deviceClass = "00", const char* removable = "removable", const char* serial = nullptr) {
    QVariantMap map{{"idVendor", vendor}, {"idProduct", product}, {"bDeviceClass", deviceClass},
                    {"product", QString(name)}, {"removable", removable}};
    if (serial)
        map.insert("serial", serial);
    return map;
}
} // namespace

TEST(USBDeviceSampler, IdentityAndWhatCounts) {
    // Hexadecimal ids, written in decimal in the identity.
    auto device = USBDeviceSampler::parseDevice(attributes("046d", "c52b", " Unifying Receiver \n"), "1-2.1");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->id, "1133-50475-1-2.1");
    EXPECT_EQ(device->name, "Unifying Receiver");
    EXPECT_EQ(device->vendorId, 0x046d);
    EXPECT_EQ(device->productId, 0xc52b);
    EXPECT_EQ(device->vendorName, std::nullopt);

    const struct {
        QVariantMap attributes;
        QString place;
        std::optional<QString> id;
    } cases[] = {
        {attributes("0005", "0007", "Pad", "00", "unknown", " ABC123 "), "", "5-7-ABC123"},
        {attributes("0005", "0007", "Pad"), "", "5-7-Pad"},
        {attributes("0005", "0007", "Pad", "00", "removable", " ABC123 "), "3-1", "5-7-3-1"},
        {attributes("0005", "0007", "Cam", "ef", "fixed"), "1-5", std::nullopt},   // built in
        {attributes("05e3", "0610", "Hub", "09"), "1-1", std::nullopt},            // hub
        {attributes("1d5c", "5801", "Billboard", "11"), "1-3", std::nullopt},      // billboard
        {attributes("0000", "0000", "Nothing"), "1-4", std::nullopt},
        {QVariantMap{{"product", "No ids"}}, "1-6", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = USBDeviceSampler::parseDevice(c.attributes, c.place);
        EXPECT_EQ(parsed ? std::optional(parsed->id) : std::nullopt, c.id) << c.attributes.value("product").toString().toStdString();
    }
    QVariantMap withVendor = attributes("0001", "0002");
    withVendor.insert("manufacturer", "  Logitech ");
    EXPECT_EQ(USBDeviceSampler::parseDevice(withVendor, "1-1")->vendorName, "Logitech");
    withVendor.insert("manufacturer", "   ");
    EXPECT_EQ(USBDeviceSampler::parseDevice(withVendor, "1-1")->vendorName, std::nullopt);
}

TEST(USBDeviceSampler, DevicesOfTheBusSortedByNameOnce) {
    testsupport::FakeSystemTree tree;
    const auto add = [&](const QString& entry, const char* vendor, const char* product, const char* name, const char* devpath,
                         const char* deviceClass = "00") {
        const QString folder = "/sys/bus/usb/devices/" + entry + "/";
        tree.write(folder + "idVendor", QByteArray(vendor) + "\n")
            .write(folder + "idProduct", QByteArray(product) + "\n")
            .write(folder + "bDeviceClass", QByteArray(deviceClass) + "\n")
            .write(folder + "product", QByteArray(name) + "\n")
            .write(folder + "busnum", "1\n")
            .write(folder + "devpath", QByteArray(devpath) + "\n");
    };
    add("usb1", "1d6b", "0002", "xHCI Host Controller", "0", "09");
    add("1-1", "05e3", "0610", "USB2.1 Hub", "1", "09");
    add("1-1.1", "046d", "c077", "mouse", "1.1");
    add("1-1.2", "04d9", "0006", "Keyboard", "1.2");
    add("1-2", "2109", "0100", "dock", "2");
    tree.write("/sys/bus/usb/devices/1-1.2:1.0/bInterfaceClass", "03\n");
    USBDeviceSampler sampler(tree.systemRoot());
    QStringList names;
    for (const ConnectedUSBDevice& device : sampler.sample())
        names << device.name;
    EXPECT_EQ(names, (QStringList{"dock", "Keyboard", "mouse"}));

    EXPECT_TRUE(USBDeviceSampler(platform::SystemRoot(tree.root() + "/none")).sample().isEmpty());
    ConnectedUSBDevice a{"1-2-x", "A", std::nullopt, 1, 2, 0}, b{"1-2-x", "B", std::nullopt, 1, 2, 0};
    EXPECT_EQ(USBDeviceSampler::deduplicated({a, b}), QList<ConnectedUSBDevice>{a});
}
