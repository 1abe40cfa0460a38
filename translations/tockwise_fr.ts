<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Caption</name>
    <message>
        <source>Time 1:</source>
        <translation>Temps 1 :</translation>
    </message>
    <message>
        <source>min:</source>
        <translation>min :</translation>
    </message>
    <message>
        <source>sec:</source>
        <translation>sec :</translation>
    </message>
    <message>
        <source>Time 2:</source>
        <translation>Temps 2 :</translation>
    </message>
    <message>
        <source>Add to list &gt;&gt;</source>
        <translation>Ajouter &gt;&gt;</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Somme</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Différence</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total :</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>%1 sec.</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>List index out of bounds</source>
        <translation>Indice de liste hors limites</translation>
    </message>
    <message>
        <source>Unable to insert a line</source>
        <translation>Impossible d&apos;insérer une ligne</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid integer value</source>
        <translation>&apos;%s&apos; n&apos;est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>Hint</name>
    <message>
        <source>Adds the time to the list</source>
        <translation>Ajoute la durée à la liste</translation>
    </message>
    <message>
        <source>Calculates the sum of the two times</source>
        <translation>Calcule la somme des deux durées</translation>
    </message>
    <message>
        <source>Calculates the difference between the two times</source>
        <translation>Calcule la différence entre les deux durées</translation>
    </message>
    <message>
        <source>Calculates the sum of the list</source>
        <translation>Calcule la somme de la liste</translation>
    </message>
    <message>
        <source>Permission to leave...</source>
        <translation>Permission de partir...</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Time 1 minutes</source>
        <translation>Temps 1 minutes</translation>
    </message>
    <message>
        <source>Time 1 seconds</source>
        <translation>Temps 1 secondes</translation>
    </message>
    <message>
        <source>Time 2 minutes</source>
        <translation>Temps 2 minutes</translation>
    </message>
    <message>
        <source>Time 2 seconds</source>
        <translation>Temps 2 secondes</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Time list</source>
        <translation>Liste des durées</translation>
    </message>
    <message>
        <source>%1 blank</source>
        <translation>%1 vide</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>an entry</source>
        <translation>une entrée</translation>
    </message>
    <message>
        <source>Added %1</source>
        <translation>Ajouté : %1</translation>
    </message>
    <message>
        <source>Deleted %1</source>
        <translation>Effacé : %1</translation>
    </message>
    <message>
        <source>Alt+%1 %2</source>
        <translation>Alt+%1 %2</translation>
    </message>
    <message>
        <source>sum</source>
        <translation>somme</translation>
    </message>
    <message>
        <source>difference</source>
        <translation>différence</translation>
    </message>
    <message>
        <source>add to list</source>
        <translation>ajouter</translation>
    </message>
    <message>
        <source>the list</source>
        <translation>la liste</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>effacer</translation>
    </message>
    <message>
        <source>quit</source>
        <translation>quitter</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>no display (DISPLAY is not set)</source>
        <translation>pas d&apos;affichage (DISPLAY n&apos;est pas défini)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>cannot connect to display %1</source>
        <translation>impossible de se connecter à l&apos;affichage %1</translation>
    </message>
    <message>
        <source>cannot connect to display %1 (%2)</source>
        <translation>impossible de se connecter à l&apos;affichage %1 (%2)</translation>
    </message>
    <message>
        <source>cannot use the Wayland display %1: the qt6-wayland package is not installed</source>
        <translation>impossible d&apos;utiliser l&apos;affichage Wayland %1 : le paquet qt6-wayland n&apos;est pas installé</translation>
    </message>
    <message>
        <source>cannot use the X display %1: Qt&apos;s xcb platform plugin is not installed (package libqt6gui6)</source>
        <translation>impossible d&apos;utiliser l&apos;affichage X %1 : le greffon de plateforme xcb de Qt n&apos;est pas installé (paquet libqt6gui6)</translation>
    </message>
    <message>
        <source>Qt&apos;s platform plugin &quot;%1&quot; is not installed</source>
        <translation>le greffon de plateforme « %1 » de Qt n&apos;est pas installé</translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1</source>
        <translation>impossible de se connecter à l&apos;affichage Wayland %1</translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1 (%2)</source>
        <translation>impossible de se connecter à l&apos;affichage Wayland %1 (%2)</translation>
    </message>
    <message>
        <source>Qt&apos;s platform plugin &quot;%1&quot; could not start</source>
        <translation>le greffon de plateforme « %1 » de Qt n&apos;a pas pu démarrer</translation>
    </message>
    <message>
        <source>Wayland display %1 does not answer (gave up after %2 s)</source>
        <translation>l&apos;affichage Wayland %1 ne répond pas (abandon après %2 s)</translation>
    </message>
    <message>
        <source>display %1 does not answer (gave up after %2 s)</source>
        <translation>l&apos;affichage %1 ne répond pas (abandon après %2 s)</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1 ; %2</translation>
    </message>
    <message>
        <source>too few file descriptors: the limit is %1 (ulimit -n), and the program needs %2</source>
        <translation>trop peu de descripteurs de fichiers : la limite est %1 (ulimit -n), et le programme en demande %2</translation>
    </message>
    <message>
        <source>too little memory: the limit is %1 kB (ulimit %2), and the program needs %3 kB</source>
        <translation>trop peu de mémoire : la limite est %1 ko (ulimit %2), et le programme en demande %3 ko</translation>
    </message>
    <message>
        <source>too small a stack: the limit is %1 kB (ulimit -s), and the program needs %2 kB</source>
        <translation>pile trop petite : la limite est %1 ko (ulimit -s), et le programme en demande %2 ko</translation>
    </message>
    <message>
        <source>cannot run on the platform &quot;%1&quot; (%2), which shows no window: it runs on X11 (xcb) or Wayland (wayland)</source>
        <translation>impossible de fonctionner sur la plateforme « %1 » (%2), qui n&apos;affiche aucune fenêtre : il fonctionne sous X11 (xcb) ou Wayland (wayland)</translation>
    </message>
    <message>
        <source>cannot run on the platform &quot;%1&quot; (%2): it runs on X11 (xcb) or Wayland (wayland)</source>
        <translation>impossible de fonctionner sur la plateforme « %1 » (%2) : il fonctionne sous X11 (xcb) ou Wayland (wayland)</translation>
    </message>
    <message>
        <source>cannot run on the platform list &quot;%1&quot; (%2)</source>
        <translation>impossible de fonctionner sur la liste de plateformes « %1 » (%2)</translation>
    </message>
    <message>
        <source>the display %1 has %2-bit colour, and the window needs %3 bits or more (TrueColor)</source>
        <translation>l&apos;affichage %1 a des couleurs sur %2 bits, et la fenêtre en demande %3 ou plus (TrueColor)</translation>
    </message>
    <message>
        <source>the screen %1 has %2-bit colour, and the window needs %3 bits or more (TrueColor)</source>
        <translation>l&apos;écran %1 a des couleurs sur %2 bits, et la fenêtre en demande %3 ou plus (TrueColor)</translation>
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
        <translation>Usage : tockwise [--help | --version]
Additionne et soustrait deux durées en minutes et secondes, et tient une
liste de durées avec leur total.

Touches dans la fenêtre :
  0 à 9                chiffres dans le champ qui a le focus
  Tab, Maj+Tab         le champ suivant ou précédent
  Haut, Bas            avance le champ d&apos;une unité
  Page préc., Page suiv.  avance le champ de dix
  Alt+S                Somme
  Alt+D                Différence
  Alt+A                Ajouter &gt;&gt;
  Alt+E                Effacer
  Alt+Q                Quitter
  Alt+L                la liste, où Haut et Bas choisissent une entrée

  --help               affiche cette aide et termine
  --version            affiche la version et termine
</translation>
    </message>
</context>
</TS>
