/* The records of a resource table, as the table compiler writes them and the kit reads them.
 * Usable from C and C++. A record is a C struct with its fields in a fixed order: 32-bit int
 * fields, and pointers for texts and item arrays (so a record is not a run of 32-bit words on a
 * machine with 8-byte pointers). The layout is private to the program and the language modules
 * of one build: nothing outside that build reads a table.
 *
 * Texts are NUL-terminated bytes in the table's encoding (the display encoding of its
 * language). */
#ifndef ZRESOURCERECORDS_H
#define ZRESOURCERECORDS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Resource ids are 16-bit numbers above 0, as the table compiler keeps them: a tool lists a
 * table's ids by asking its lookup for each. */
enum { ZI_RES_FIRST_ID = 1, ZI_RES_LAST_ID = 65535 };

/* Resource kinds, the second argument of the lookup. No other number has entries. */
enum {
    zResKindCursor = 1,      /* a complete .CUR file */
    zResKindBitmap = 2,      /* a complete .BMP file */
    zResKindIcon = 3,        /* a complete .ICO file */
    zResKindMenu = 4,        /* an array of ziSmenuItem up to the end entry */
    zResKindDialog = 5,      /* one ziSdialog */
    zResKindString = 6,      /* the NUL-terminated text itself */
    zResKindAccelerator = 9, /* an array of ziSaccelLine up to the end row */
    zResKindUser = 10        /* a string list: NUL-terminated texts ended by an empty one */
};

/* Menu entry kinds. */
enum {
    ZI_MENU_ITEM = 0,
    ZI_MENU_SEPARATOR = 1,
    ZI_MENU_POPUP = 2,     /* starts a drop-down; its text is the label, its command -1 */
    ZI_MENU_POPUP_END = 3, /* ends the current drop-down */
    ZI_MENU_END = 4        /* ends the menu */
};

typedef struct ziSmenuItem {
    int command;      /* sent when chosen; -1 on a drop-down start, 0 on separators and ends */
    const char* text; /* "&" before the mnemonic, a tab before the shortcut text; null or
                         unused on separators and ends */
    int kind;         /* ZI_MENU_* */
    int state;        /* item state bits; 0 in every table */
} ziSmenuItem;

/* A dialog item. The array ends with an item whose class code and class name are both 0. */
typedef struct ziSdialogItem {
    int classCode;           /* ZI_CLASS_*, or 0 when className names the class */
    const char* className;   /* a kit control class ("zTabCtrl", "zTable", "zBitmapPane") */
    int id;                  /* -1 for controls the program never addresses */
    const char* text;        /* the initial text; "" when none */
    unsigned style;          /* WS_ bits with the control's BS_, ES_, SS_, LBS_ or CBS_ bits */
    int x, y, width, height; /* dialog units, relative to the dialog's interior */
} ziSdialogItem;

typedef struct ziSdialog {
    const ziSdialogItem* items; /* null for a dialog without items */
    int id;
    unsigned style;          /* the kit clears WS_VISIBLE: a dialog shows when its code
                                shows it */
    int x, y, width, height; /* dialog units */
    const char* title;
    const char* face; /* the font face the dialog units are measured in */
    int pointSize;
    int menu; /* a menu resource shown in the dialog, -1 for none */
    int reserved;
} ziSdialog;

/* Accelerator key kinds. */
enum {
    ZI_ACCEL_CHAR = 0,    /* the key is the first character of the key name */
    ZI_ACCEL_CODE = 1,    /* the key is the key code */
    ZI_ACCEL_VIRTKEY = 2, /* the key name is a virtual-key name ("VK_F1", "VK_DELETE") */
    ZI_ACCEL_END = 100    /* ends the table */
};

/* Accelerator modifier bits: every one a row names must be held, others may be held too. The
 * base bit is set in every row and takes no part in matching. */
enum { ZI_ACCEL_BASE = 1, ZI_ACCEL_CONTROL = 2, ZI_ACCEL_ALT = 4, ZI_ACCEL_SHIFT = 8 };

typedef struct ziSaccelLine {
    int keyCode;
    int command;
    const char* keyName;
    int keyKind;   /* ZI_ACCEL_* key kind */
    int modifiers; /* ZI_ACCEL_* modifier bits */
} ziSaccelLine;

/* Predefined control classes: the class ordinals of Windows dialog templates. */
enum {
    ZI_CLASS_BUTTON = 0x80, /* push button, check box, radio button or group box by style */
    ZI_CLASS_EDIT = 0x81,
    ZI_CLASS_STATIC = 0x82,
    ZI_CLASS_LISTBOX = 0x83,
    ZI_CLASS_SCROLLBAR = 0x84,
    ZI_CLASS_COMBOBOX = 0x85
};

/* Window and control style bits with the values published for Windows, which the dialog
 * records carry. */
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
#define WS_CAPTION 0x00c00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_OVERLAPPEDWINDOW 0x00cf0000u

#define DS_MODALFRAME 0x00000080u

#define BS_PUSHBUTTON 0x00000000u
#define BS_DEFPUSHBUTTON 0x00000001u
#define BS_CHECKBOX 0x00000002u
#define BS_AUTOCHECKBOX 0x00000003u
#define BS_RADIOBUTTON 0x00000004u
#define BS_3STATE 0x00000005u
#define BS_AUTO3STATE 0x00000006u
#define BS_GROUPBOX 0x00000007u
#define BS_AUTORADIOBUTTON 0x00000009u
#define BS_TYPEMASK 0x0000000fu
#define BS_LEFTTEXT 0x00000020u

#define ES_LEFT 0x00000000u
#define ES_CENTER 0x00000001u
#define ES_RIGHT 0x00000002u
#define ES_MULTILINE 0x00000004u
#define ES_UPPERCASE 0x00000008u
#define ES_LOWERCASE 0x00000010u
#define ES_PASSWORD 0x00000020u
#define ES_AUTOVSCROLL 0x00000040u
#define ES_AUTOHSCROLL 0x00000080u
#define ES_NOHIDESEL 0x00000100u
#define ES_READONLY 0x00000800u
#define ES_WANTRETURN 0x00001000u

#define SS_LEFT 0x00000000u
#define SS_CENTER 0x00000001u
#define SS_RIGHT 0x00000002u
#define SS_ICON 0x00000003u
#define SS_BLACKRECT 0x00000004u
#define SS_GRAYRECT 0x00000005u
#define SS_WHITERECT 0x00000006u
#define SS_BLACKFRAME 0x00000007u
#define SS_GRAYFRAME 0x00000008u
#define SS_WHITEFRAME 0x00000009u
#define SS_SIMPLE 0x0000000bu
#define SS_LEFTNOWORDWRAP 0x0000000cu
#define SS_BITMAP 0x0000000eu
#define SS_NOPREFIX 0x00000080u
#define SS_SUNKEN 0x00001000u
/* The bits that give a static text its type (SS_LEFT to SS_BITMAP). */
#define SS_TYPEMASK 0x0000001fu

#define LBS_NOTIFY 0x00000001u
#define LBS_SORT 0x00000002u
#define LBS_NOREDRAW 0x00000004u
#define LBS_MULTIPLESEL 0x00000008u
#define LBS_USETABSTOPS 0x00000080u
#define LBS_NOINTEGRALHEIGHT 0x00000100u
#define LBS_EXTENDEDSEL 0x00000800u
#define LBS_DISABLENOSCROLL 0x00001000u
#define LBS_STANDARD 0x00a00003u

#define SBS_HORZ 0x00000000u
#define SBS_VERT 0x00000001u

#define CBS_SIMPLE 0x00000001u
#define CBS_DROPDOWN 0x00000002u
#define CBS_DROPDOWNLIST 0x00000003u
#define CBS_AUTOHSCROLL 0x00000040u
#define CBS_SORT 0x00000100u
#define CBS_HASSTRINGS 0x00000200u
#define CBS_NOINTEGRALHEIGHT 0x00000400u
#define CBS_DISABLENOSCROLL 0x00000800u

/* Pictures. A bitmap record is a whole .BMP file: the 14-byte file header ("BM", the file size
 * as a little-endian 32-bit number at offset 2, the offset of the pixel rows at 10), the info
 * header, the palette and the pixel rows. An icon or cursor record is a whole .ICO or .CUR file:
 * a 6-byte directory header (0, the type: 1 icon or 2 cursor, the image count; little-endian
 * 16-bit numbers), then one 16-byte entry per image (width, height, colour count, reserved;
 * planes or the hot spot's x, bit count or the hot spot's y as 16-bit numbers; the image's byte
 * size and offset as 32-bit numbers), then the images. */
enum {
    ZI_BMP_FILE_HEADER_SIZE = 14,
    ZI_ICO_HEADER_SIZE = 6,
    ZI_ICO_ENTRY_SIZE = 16,
    ZI_ICO_TYPE_ICON = 1,
    ZI_ICO_TYPE_CURSOR = 2
};

#ifdef __cplusplus
}
#endif

#endif
