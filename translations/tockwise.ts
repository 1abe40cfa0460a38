<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>Caption</name>
    <message>
        <source>Time 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to list &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>%1 sec.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>List index out of bounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to insert a line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Hint</name>
    <message>
        <source>Adds the time to the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculates the sum of the two times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculates the difference between the two times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculates the sum of the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission to leave...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Time 1 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time 1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time 2 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time 2 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add to list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>no display (DISPLAY is not set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot connect to display %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot connect to display %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot use the Wayland display %1: the qt6-wayland package is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot use the X display %1: Qt&apos;s xcb platform plugin is not installed (package libqt6gui6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt&apos;s platform plugin &quot;%1&quot; is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt&apos;s platform plugin &quot;%1&quot; could not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wayland display %1 does not answer (gave up after %2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>display %1 does not answer (gave up after %2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too few file descriptors: the limit is %1 (ulimit -n), and the program needs %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too little memory: the limit is %1 kB (ulimit %2), and the program needs %3 kB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too small a stack: the limit is %1 kB (ulimit -s), and the program needs %2 kB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot run on the platform &quot;%1&quot; (%2), which shows no window: it runs on X11 (xcb) or Wayland (wayland)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot run on the platform &quot;%1&quot; (%2): it runs on X11 (xcb) or Wayland (wayland)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot run on the platform list &quot;%1&quot; (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the display %1 has %2-bit colour, and the window needs %3 bits or more (TrueColor)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the screen %1 has %2-bit colour, and the window needs %3 bits or more (TrueColor)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Usage: tockwise [--help | --version]
Adds and subtracts two durations in minutes and seconds, and keeps a list
of durations with their total.

Keys in the window:
  0 to 9               digits into the field with the focus
  Tab, Shift+Tab       the next or previous field
  Up, Down             step the field by one
  Page Up, Page Down   step the field by ten
  Alt+S                Sum
  Alt+D                Difference
  Alt+A                Add to list &gt;&gt;
  Alt+E                Delete
  Alt+Q                Quit
  Alt+L                the list, where Up and Down select an entry

  --help               print this help and end
  --version            print the version and end
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
