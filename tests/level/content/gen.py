# Writes the level fixtures: python3 gen.py (from this folder).
import json

def btn(name, method, target="."):
    return {"name": name, "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": target, "method": method}]}]}

def text(name):
    return {"name": name, "components": [{"type": "RectTransform"}, {"type": "Text"}]}

hud = {"name": "Hud", "components": [
    {"type": "Canvas"},
    {"type": "UIcontrol",
     "Showstunttarget": "/Hud/Stunts", "Showcheckpointtarget": "/Hud/Rings",
     # Levels 1 to 3; level 4 has no entry.
     "Assigncirclecount": [1, 1, 2], "Assignstuntcount": [0, 1, 1],
     "Assigntimervalues": [240, 180, 120], "Assignscorevalues": [100, 200, 500],
     "Boosterfillimg": "/Hud/Controls/Boosterfill", "Stuntfillimg": "/Hud/Controls/Stuntset/Stuntfill",
     "Stuntfillset": "/Hud/Controls/Stuntset", "Goggleset": "/Hud/Goggles",
     "Levelcompleteset": "/Hud/Complete", "Levelfailset": "/Hud/Fail", "_Pauseset": "/Hud/Pause",
     "_Controlset": "/Hud/Controls", "_Loadingset": "/Hud/Loading", "_Exitset": "/Hud/Pause/Exit",
     "_virtualjoystickobj": "/Hud/Controls/Pad", "_Timertext": "/Hud/Timer"}],
  "children": [
    {"name": "Controls", "children": [
        {"name": "Pad", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [1, 0],
             "sizeDelta": [400, 400], "anchoredPosition": [500, 100]},
            {"type": "Image"}, {"type": "Virtualjoystick"}],
         "children": [{"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        btn("Boostbtn", "Boostnow", "/Hud"),
        btn("Parachutebtn", "Parachutenow", "/Hud"),
        btn("Cambtn", "Changecamview", "/Hud"),
        {"name": "Boosterfill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Stuntset", "active": False, "children": [
            {"name": "Stuntfill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            btn("Stuntbtn", "Performstuntnow", "/Hud")]}]},
    # Outside the flight controls: these stay while the controls are hidden.
    {"name": "Buttons", "children": [
        btn("Pausebtn", "Pausenow", "/Hud"),
        btn("Restartbtn", "Resetlevl", "/Hud"),
        btn("Musicbtn", "Changesoundtrack", "/Hud"),
        btn("Moregamesbtn", "Showmoregames", "/Hud")]},
    text("Timer"), text("Rings"), text("Stunts"),
    {"name": "Goggles", "active": False},
    {"name": "Pause", "active": False, "children": [
        btn("Resume", "Resumenow", "/Hud"), btn("Home", "Pausehomeclicked", "/Hud"),
        {"name": "Exit", "active": False, "children": [
            btn("Yes", "Exitclicked", "/Hud"), btn("No", "Exitclosenow", "/Hud")]}]},
    {"name": "Loading", "active": False},
    {"name": "Complete", "active": False, "components": [
        {"type": "Levelcomplete", "_Assigntime": "/Hud/Complete/Time", "_Assingscore": "/Hud/Complete/Score",
         "_TotalStars": ["/Hud/Complete/Star0", "/Hud/Complete/Star1", "/Hud/Complete/Star2"],
         "_Rateset": "/Hud/Complete/Rate", "_Shareset": "/Hud/Complete/Share",
         "_UIcontrol": "/Hud"}],
     "children": [text("Time"), text("Score"), {"name": "Star0"}, {"name": "Star1"}, {"name": "Star2"},
                  {"name": "Rate", "children": [btn("Ratebtn", "Ratenow", "/Hud/Complete")]},
                  {"name": "Share"}, btn("Next", "Nextbtnclicked", "/Hud/Complete")]},
    {"name": "Fail", "active": False, "components": [{"type": "Levelfail"}],
     "children": [btn("Retry", "Resetlevl", "/Hud"), btn("Home", "Gotohome", "/Hud")]}]}

def level(tutorial=None):
    objs = [
        hud,
        {"name": "Sound", "components": [{"type": "Ingamesoundmanger"}]},
        {"name": "Intro", "children": [{"name": "P0", "position": [0, 120, -40]},
                                       {"name": "P1", "position": [0, 105, -10]}]},
        {"name": "Camera", "components": [
            {"type": "Camfollow", "Introcamset": "/Intro", "Playercamobj": "/Camera/Offset"}],
         "children": [{"name": "Offset", "position": [0, 2, -4], "components": [{"type": "Camera"}]}]},
        {"name": "Spawner", "position": [0, 100, 0],
         "components": [{"type": "Instaneplayer", "Playerprefab": "Player"}]},
    ]
    if tutorial:
        n = tutorial
        objs.append({"name": "Tutorial", "components": [
            {"type": "Helpscript", "Levelnumber": n,
             "_Virtualjoystickimg": "/Hud/Controls/Pad", "_boostimg": "/Hud/Controls/Boostbtn",
             "_stuntbtn": "/Hud/Controls/Stuntset/Stuntbtn", "Pausebtn": "/Hud/Buttons/Pausebtn",
             "Level1set": "/Tutorial/L1", "Level2set": "/Tutorial/L2",
             "Level1popups": ["/Tutorial/L1/Joystick", "/Tutorial/L1/Booster", "/Tutorial/L1/Rings", "/Tutorial/L1/Route"],
             "Level2popups": ["/Tutorial/L2/Stunttext", "/Tutorial/L2/Stuntbtn"]}],
         "children": [
             {"name": "L1", "active": False, "children": [
                 {"name": "Joystick"}, {"name": "Booster"}, {"name": "Rings"}, {"name": "Route"}]},
             {"name": "L2", "active": False, "children": [{"name": "Stunttext"}, {"name": "Stuntbtn"}]}]})
    return {"objects": objs}

def dump(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")

dump("settings.json", {"StoreHost": "store.example.org", "PackageName": "org.example.wingsuit",
                       "DeveloperAccount": "Example Studio"})
dump("build.json", {"scenes": ["Menu", "Level1_1", "Level2_1", "Level3_1"]})
dump("scenes/Menu.json", {"objects": [{"name": "Menu"}]})
dump("scenes/Level1_1.json", level(1))
dump("scenes/Level2_1.json", level(2))
dump("scenes/Level3_1.json", level())
