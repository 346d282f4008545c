package com.undeadvolley.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity with the game's native library. SDL loads
 * the libraries in this order and then calls SDL_main in libmain.so.
 */
public class UndeadVolleyActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }
}
