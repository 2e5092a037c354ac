#pragma once
/* The statuses the library answers. 0, -1, -30, -31 and -32 carry a meaning
   callers act on; the others are this library's errors, each with a text
   (TConGetErrorText). */

#define TCON_OK 0
#define TCON_NO_VALUE (-1)
#define TCON_NO_DATA (-30)
#define TCON_EMPTY_LIST (-31)
#define TCON_END_OF_LIST (-32)
#define TCON_BAD_DATA_FILE (-40)
#define TCON_NOT_CONNECTED (-41)
#define TCON_BAD_ANSWER (-42)
#define TCON_NO_FILE_OPEN (-43)
#define TCON_FILE_NOT_FOUND (-44)
#define TCON_BAD_LIST (-45)
#define TCON_BAD_ARGUMENT (-46)
