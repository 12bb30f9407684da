#pragma once

#include <hidapi.h>

#include <cstddef>

namespace hidecho {

// The hidapi calls the tool makes, as a table so that tests can run the whole
// program flow against a scripted device.
struct HidApi
{
    hid_device *(*open)(unsigned short vendorId, unsigned short productId, const wchar_t *serialNumber);
    int (*setNonblocking)(hid_device *device, int nonblock);
    int (*read)(hid_device *device, unsigned char *data, size_t length);
    int (*write)(hid_device *device, const unsigned char *data, size_t length);
    void (*close)(hid_device *device);
    int (*exit)();
};

// The table over the real library.
HidApi systemHidApi();

} // namespace hidecho
