/*
 * Holds one function-local TDrawStatus, built on the first call and returned by reference to every
 * caller.
 */
#include "draw/DrawStatus.h"

TDrawStatus& drawStatus()
{
    static TDrawStatus status;
    return status;
}
