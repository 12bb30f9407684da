// Keeps each core layer a real library while it has no source of its own.
