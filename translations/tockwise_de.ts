<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Caption</name>
    <message>
        <source>Time 1:</source>
        <translation>Zeit 1:</translation>
    </message>
    <message>
        <source>min:</source>
        <translation>Min.:</translation>
    </message>
    <message>
        <source>sec:</source>
        <translation>Sek.:</translation>
    </message>
    <message>
        <source>Time 2:</source>
        <translation>Zeit 2:</translation>
    </message>
    <message>
        <source>Add to list &gt;&gt;</source>
        <translation>Anfügen &gt;&gt;</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Gesamt:</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>%1 sec.</source>
        <translation>%1 Sek.</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>List index out of bounds</source>
        <translation>Listenindex außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>Unable to insert a line</source>
        <translation>Zeile kann nicht eingefügt werden</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Zu wenig Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid integer value</source>
        <translation>&apos;%s&apos; ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>Hint</name>
    <message>
        <source>Adds the time to the list</source>
        <translation>Fügt die Zeit der Liste an</translation>
    </message>
    <message>
        <source>Calculates the sum of the two times</source>
        <translation>Berechnet die Summe der beiden Zeiten</translation>
    </message>
    <message>
        <source>Calculates the difference between the two times</source>
        <translation>Berechnet die Differenz der beiden Zeiten</translation>
    </message>
    <message>
        <source>Calculates the sum of the list</source>
        <translation>Berechnet die Summe der Liste</translation>
    </message>
    <message>
        <source>Permission to leave...</source>
        <translation>Erlaubnis zu gehen...</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>Time 1 minutes</source>
        <translation>Zeit 1 Minuten</translation>
    </message>
    <message>
        <source>Time 1 seconds</source>
        <translation>Zeit 1 Sekunden</translation>
    </message>
    <message>
        <source>Time 2 minutes</source>
        <translation>Zeit 2 Minuten</translation>
    </message>
    <message>
        <source>Time 2 seconds</source>
        <translation>Zeit 2 Sekunden</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Time list</source>
        <translation>Zeitliste</translation>
    </message>
    <message>
        <source>%1 blank</source>
        <translation>%1 leer</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>an entry</source>
        <translation>ein Eintrag</translation>
    </message>
    <message>
        <source>Added %1</source>
        <translation>Angefügt: %1</translation>
    </message>
    <message>
        <source>Deleted %1</source>
        <translation>Gelöscht: %1</translation>
    </message>
    <message>
        <source>Alt+%1 %2</source>
        <translation>Alt+%1 %2</translation>
    </message>
    <message>
        <source>sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>add to list</source>
        <translation>anfügen</translation>
    </message>
    <message>
        <source>the list</source>
        <translation>die Liste</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>quit</source>
        <translation>beenden</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>no display (DISPLAY is not set)</source>
        <translation>keine Anzeige (DISPLAY ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>cannot connect to display %1</source>
        <translation>keine Verbindung zur Anzeige %1</translation>
    </message>
    <message>
        <source>cannot connect to display %1 (%2)</source>
        <translation>keine Verbindung zur Anzeige %1 (%2)</translation>
    </message>
    <message>
        <source>cannot use the Wayland display %1: the qt6-wayland package is not installed</source>
        <translation>die Wayland-Anzeige %1 ist nicht nutzbar: das Paket qt6-wayland ist nicht installiert</translation>
    </message>
    <message>
        <source>cannot use the X display %1: Qt&apos;s xcb platform plugin is not installed (package libqt6gui6)</source>
        <translation>die X-Anzeige %1 ist nicht nutzbar: Qts Plattform-Plugin xcb ist nicht installiert (Paket libqt6gui6)</translation>
    </message>
    <message>
        <source>Qt&apos;s platform plugin &quot;%1&quot; is not installed</source>
        <translation>Qts Plattform-Plugin „%1“ ist nicht installiert</translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1</source>
        <translation>keine Verbindung zur Wayland-Anzeige %1</translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1 (%2)</source>
        <translation>keine Verbindung zur Wayland-Anzeige %1 (%2)</translation>
    </message>
    <message>
        <source>Qt&apos;s platform plugin &quot;%1&quot; could not start</source>
        <translation>Qts Plattform-Plugin „%1“ konnte nicht starten</translation>
    </message>
    <message>
        <source>Wayland display %1 does not answer (gave up after %2 s)</source>
        <translation>die Wayland-Anzeige %1 antwortet nicht (aufgegeben nach %2 s)</translation>
    </message>
    <message>
        <source>display %1 does not answer (gave up after %2 s)</source>
        <translation>die Anzeige %1 antwortet nicht (aufgegeben nach %2 s)</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>too few file descriptors: the limit is %1 (ulimit -n), and the program needs %2</source>
        <translation>zu wenige Dateideskriptoren: die Grenze ist %1 (ulimit -n), und das Programm braucht %2</translation>
    </message>
    <message>
        <source>too little memory: the limit is %1 kB (ulimit %2), and the program needs %3 kB</source>
        <translation>zu wenig Speicher: die Grenze ist %1 kB (ulimit %2), und das Programm braucht %3 kB</translation>
    </message>
    <message>
        <source>too small a stack: the limit is %1 kB (ulimit -s), and the program needs %2 kB</source>
        <translation>zu kleiner Stapel: die Grenze ist %1 kB (ulimit -s), und das Programm braucht %2 kB</translation>
    </message>
    <message>
        <source>cannot run on the platform &quot;%1&quot; (%2), which shows no window: it runs on X11 (xcb) or Wayland (wayland)</source>
        <translation>läuft nicht auf der Plattform „%1“ (%2), die kein Fenster zeigt: es läuft unter X11 (xcb) oder Wayland (wayland)</translation>
    </message>
    <message>
        <source>cannot run on the platform &quot;%1&quot; (%2): it runs on X11 (xcb) or Wayland (wayland)</source>
        <translation>läuft nicht auf der Plattform „%1“ (%2): es läuft unter X11 (xcb) oder Wayland (wayland)</translation>
    </message>
    <message>
        <source>cannot run on the platform list &quot;%1&quot; (%2)</source>
        <translation>läuft auf keiner Plattform der Liste „%1“ (%2)</translation>
    </message>
    <message>
        <source>the display %1 has %2-bit colour, and the window needs %3 bits or more (TrueColor)</source>
        <translation>die Anzeige %1 hat %2-Bit-Farbe, und das Fenster braucht %3 Bit oder mehr (TrueColor)</translation>
    </message>
    <message>
        <source>the screen %1 has %2-bit colour, and the window needs %3 bits or more (TrueColor)</source>
        <translation>der Bildschirm %1 hat %2-Bit-Farbe, und das Fenster braucht %3 Bit oder mehr (TrueColor)</translation>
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
        <translation>Aufruf: tockwise [--help | --version]
Addiert und subtrahiert zwei Zeitdauern in Minuten und Sekunden und führt
eine Liste von Zeitdauern mit ihrer Summe.

Tasten im Fenster:
  0 bis 9              Ziffern in das Feld mit dem Fokus
  Tab, Umschalt+Tab    das nächste oder vorige Feld
  Auf, Ab              das Feld um eins weiterstellen
  Bild auf, Bild ab    das Feld um zehn weiterstellen
  Alt+S                Summe
  Alt+D                Differenz
  Alt+A                Anfügen &gt;&gt;
  Alt+E                Löschen
  Alt+Q                Beenden
  Alt+L                die Liste, in der Auf und Ab einen Eintrag wählen

  --help               diese Hilfe ausgeben und enden
  --version            die Version ausgeben und enden
</translation>
    </message>
</context>
</TS>
