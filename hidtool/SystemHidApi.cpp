/*
 * Binds the HidApi table to the hidapi library's own functions.
 */
#include "hidtool/HidApi.h"

namespace hidecho {

HidApi systemHidApi()
{
    return {hid_open, hid_set_nonblocking, hid_read, hid_write, hid_close, hid_exit};
}

} // namespace hidecho
